(* Where two step colourings differ, counted on a common grid. For s with N cells and c with
   K cells, the grid of K N cells refines both: fine cell i lies in cell i / K of s and in
   cell i / N of c, so the part of [0, 1] where the two step sets differ is the union of the
   fine cells where those two colours differ, of measure (their number) / (K N). The swap of
   the candidate within [0, 1] is the step set of the swapped colours, plus the point 1. *)

From HB Require Import structures.
From mathcomp Require Import all_ssreflect all_algebra.
From mathcomp Require Import boolp classical_sets reals ereal signed topology normedtype.
From mathcomp Require Import sequences esum measure lebesgue_measure lebesgue_integral.
From Delta3 Require Import Statement StatementMeasurable MeasurableBasics MeasurableSquares.
From Delta3 Require Import UnitDifference.

Set Implicit Arguments.
Unset Strict Implicit.
Unset Printing Implicit Defensive.

Import Order.TTheory GRing.Theory Num.Theory.
Local Open Scope classical_set_scope.
Local Open Scope ring_scope.

Section StepDifference.
Variable R : realType.
Variables (N K : nat) (s : 'I_N -> bool) (c : 'I_K -> bool).
Variables (N0 : (0 < N)%N) (K0 : (0 < K)%N).

Let L := (K * N)%N.
Let L0 : (0 < L)%N. Proof. by rewrite muln_gt0 K0. Qed.

(* Fine cell i of the common grid is coloured differently by s and c. *)
Definition fine_differ (i : nat) : bool := colour_at s (i %/ K) != colour_at c (i %/ N).

Let fine_colours i x : cell L i x ->
  (x \in @step_set R N s) = colour_at s (i %/ K) /\ (x \in @step_set R K c) = colour_at c (i %/ N).
Proof.
move=> ix; split; first by rewrite (in_step_set s N0 (cell_refine N0 K0 ix)).
by move: ix; rewrite /L mulnC => /(cell_refine K0 N0); exact: in_step_set.
Qed.

Let step_set_unit N' (s' : 'I_N' -> bool) (x : R) : step_set s' x -> 0 <= x < 1.
Proof. by move=> [u [_ lo hi]]; apply: (@cell_unit R N' u); rewrite ?ltn_ord // /cell /= lo hi. Qed.

Lemma step_difference_cells :
  unit_difference (@step_set R N s) (@step_set R K c) =
  \big[setU/set0]_(i < L | fine_differ i) cell L i.
Proof.
rewrite big_mkcond -(bigcup_mkord L (fun i => if fine_differ i then cell L i else set0)).
apply/seteqP; split => x.
  move=> [sc _]; have xunit : 0 <= x < 1.
    by case: sc => [[xs _]|[xc _]]; [exact: step_set_unit xs | exact: step_set_unit xc].
  have [i ix] := cell_of L0 xunit; exists i => //=.
  have [cs cc] := fine_colours ix; suff -> : fine_differ i by [].
  rewrite /fine_differ -cs -cc.
  case: sc => [[xs nxc]|[xc nxs]]; first by rewrite (mem_set xs) (memNset nxc).
  by rewrite (mem_set xc) (memNset nxs).
move=> [i /= iL]; case: ifP => // di ix; have [cs cc] := fine_colours ix.
split; last by rewrite /= /in_unit_interval; case/andP: (cell_unit iL ix) => -> /ltW ->.
move: di; rewrite /fine_differ -cs -cc.
have [xs|nxs] := pselect (@step_set R N s x); have [xc|nxc] := pselect (@step_set R K c x).
- by rewrite (mem_set xs) (mem_set xc).
- by left.
- by right.
- by rewrite (memNset nxs) (memNset nxc).
Qed.

Lemma lambda_step_difference :
  lambda (unit_difference (@step_set R N s) (@step_set R K c)) =
  (#|[pred i : 'I_L | fine_differ i]|%:R / L%:R)%:E.
Proof.
rewrite step_difference_cells measure_bigsetU_ord; first last.
- move=> i j _ _ [x [ix jx]]; exact/val_inj/(cell_inj L0 ix jx).
- by move=> i; exact: measurable_cell.
rewrite (eq_bigr (fun=> (L%:R^-1)%:E)); last by move=> i _; exact: lambda_cell.
rewrite sumEFin (eq_bigl (fun i => i \in [pred i : 'I_L | fine_differ i])) //.
by rewrite sumr_const; congr (_%:E); exact: esym (mulr_natl _ _).
Qed.

End StepDifference.
