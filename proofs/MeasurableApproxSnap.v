(* Snapping a finite union of intervals to the grid of N cells [u/N, (u+1)/N): colour a cell
   by whether its left end lies in the union. A point of [0, 1) is then misplaced only if an
   end of some interval falls between its cell's left end and the point itself, that is
   within 1/N to the left of the point: the misplaced points lie in 2n intervals of length
   1/N, besides the point 1 which no cell covers. *)

From HB Require Import structures.
From mathcomp Require Import all_ssreflect all_algebra.
From mathcomp Require Import boolp classical_sets reals ereal signed topology normedtype.
From mathcomp Require Import sequences esum measure lebesgue_measure lebesgue_integral.
From mathcomp Require Import set_interval.
From Delta3 Require Import StatementMeasurable MeasurableBasics MeasurableApproxCover.

Set Implicit Arguments.
Unset Strict Implicit.
Unset Printing Implicit Defensive.

Import Order.TTheory GRing.Theory Num.Theory.
Local Open Scope classical_set_scope.
Local Open Scope ring_scope.

Section Cells.
Variables (R : realType) (N : nat).

Let floor_nat (y : R) : 0 <= y -> exists u : nat, u%:R <= y < u%:R + 1.
Proof.
move=> y0; have k0 : 0 <= floor y by rewrite floor_ge0.
have [u uE] : exists u : nat, floor y = u%:Z.
  by case: (floor _) k0 => [u _|//]; exists u.
by exists u; rewrite -[u%:R]/((u%:Z)%:~R) -uE floor_le lt_succ_floor.
Qed.

Let cell_bounds (x : R) (u : nat) : (0 < N)%N ->
  (u%:R / N%:R <= x < u.+1%:R / N%:R) = (u%:R <= x * N%:R < u%:R + 1).
Proof.
move=> N0; have N0' : 0 < N%:R :> R by rewrite ltr0n.
by rewrite ler_pdivr_mulr // ltr_pdivl_mulr // -addn1 natrD.
Qed.

(* Each point x of [0, 1) lies in the cell floor(N x)... *)
Lemma cell_exists (x : R) : (0 < N)%N -> 0 <= x -> x < 1 ->
  exists u : 'I_N, u%:R / N%:R <= x < u.+1%:R / N%:R.
Proof.
move=> N0 x0 x1; have N0' : 0 < N%:R :> R by rewrite ltr0n.
have [u /andP[le lt]] := floor_nat (mulr_ge0 x0 (ler0n R N)).
have uN : (u < N)%N.
  rewrite -(ltr_nat R); apply: le_lt_trans le _.
  by rewrite -{2}[N%:R]mul1r ltr_pmul2r.
by exists (Ordinal uN); rewrite /= cell_bounds // le lt.
Qed.

(* ... and in no other. *)
Lemma cell_unique (u v : 'I_N) (x : R) :
  u%:R / N%:R <= x < u.+1%:R / N%:R -> v%:R / N%:R <= x < v.+1%:R / N%:R -> u = v.
Proof.
have N0 : (0 < N)%N by case: N u => [[]|].
rewrite !cell_bounds // => /andP[ux xu] /andP[vx xv].
apply/val_inj/anti_leq/andP; rewrite -[(u <= v)%N]ltnS -[(v <= u)%N]ltnS.
rewrite -!(ltr_nat R) -[u.+1]addn1 -[v.+1]addn1 !natrD.
by split; [apply: le_lt_trans ux xv | apply: le_lt_trans vx xu].
Qed.

End Cells.

Section Snap.
Variables (R : realType) (a b : nat -> R) (n N : nat).
Local Notation U := (interval_union a b n).

(* A cell is coloured true when its left end lies in the union. *)
Definition snap : 'I_N -> bool := fun u => `[< U (u%:R / N%:R) >].

Let lambda_oc (c d : R) : 0 <= d -> lambda `]c, c + d]%classic = d%:E.
Proof.
move=> d0; rewrite lambda_itv hlength_itv /= lte_fin ltr_addl -EFinD addrAC subrr add0r.
by case: ltP => // dle; congr EFin; apply/le_anti; rewrite dle d0.
Qed.

Let lambda_point (c : R) : lambda [set c] = 0%E.
Proof. by rewrite -set_itv1 lambda_itv hlength_singleton. Qed.

(* The misplaced points: within 1/N to the right of an end of an interval, or 1. *)
Lemma snap_difference : (0 < N)%N ->
  unit_difference U (step_set snap) `<=`
    \bigcup_(i < n) (`]a i, a i + N%:R^-1]%classic `|` `]b i, b i + N%:R^-1]%classic)
    `|` [set 1].
Proof.
move=> N0 x [xd /andP[x0 x1]]; have [->|x_ne1] := eqVneq x 1; [by right | left].
have x_lt1 : x < 1 by rewrite lt_neqAle x_ne1 x1.
have [u ux] := cell_exists N0 x0 x_lt1; have /andP[yx xy0] := ux.
set y := u%:R / N%:R in ux yx xy0.
have xy : x < y + N%:R^-1 by move: xy0; rewrite -[u.+1]addn1 natrD mulrDl mul1r.
have Sx : step_set snap x <-> U y.
  split=> [[v [sv vx xv]]|Uy]; last by exists u; split => //; exact/asboolP.
  have uv : u = v by apply: cell_unique ux _; rewrite vx xv.
  by move: sv; rewrite /snap -uv => /asboolP.
case: xd => [[[i i_n /andP[aix xbi]] nSx]|[/Sx [i i_n /andP[aiy ybi]] nUx]].
  have yai : y <= a i.
    rewrite leNgt; apply/negP => aiy; apply: nSx; apply/Sx.
    by exists i => //; rewrite aiy (le_trans yx xbi).
  exists i => //=; left; rewrite /= in_itv /= aix /=.
  by apply: ltW; apply: lt_le_trans xy _; rewrite ler_add2r.
have bix : b i < x.
  rewrite ltNge; apply/negP => xbi; apply: nUx.
  by exists i => //; rewrite (lt_le_trans aiy yx) xbi.
exists i => //=; right; rewrite /= in_itv /= bix /=.
by apply: ltW; apply: lt_le_trans xy _; rewrite ler_add2r.
Qed.

(* Hence the snapped step set is within 2n/N of the union on [0, 1]. *)
Lemma snap_close : (0 < N)%N ->
  (lambda (unit_difference U (step_set snap)) <= ((2 * n)%:R / N%:R)%:E)%E.
Proof.
move=> N0; have Ninv : 0 <= N%:R^-1 :> R by rewrite invr_ge0 ler0n.
apply: le_trans (lambda_le (snap_difference N0)) _.
apply: le_trans (lambda_setU _ _) _; rewrite lambda_point adde0 bigcup_mkord.
pose F i := `]a i, a i + N%:R^-1]%classic `|` `]b i, b i + N%:R^-1]%classic.
apply: le_trans (lambda_bigsetU F n) _.
apply: (@le_trans _ _ (\sum_(i < n) (N%:R^-1 *+ 2)%:E)%E).
  apply: lee_sum => i _; apply: le_trans (lambda_setU _ _) _.
  by rewrite !lambda_oc // -EFinD.
by rewrite sumEFin sumr_const card_ord lee_fin -mulrnA mulrC mulr_natr.
Qed.

End Snap.
