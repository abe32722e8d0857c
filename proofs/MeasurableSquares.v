(* M of a step colouring against its pairs of cells. The square of a pair of cells (a, b) is
   the product of the two cells; the squares of distinct pairs are disjoint and each has plane
   measure 1/N^2. The square of a good pair lies in the monochromatic set, and the
   monochromatic set lies in the squares of the touching pairs up to the null set of pairs
   with a coordinate equal to 1, so good/N^2 <= M <= touching/N^2. *)

From HB Require Import structures.
From mathcomp Require Import all_ssreflect all_algebra.
From mathcomp Require Import boolp classical_sets reals ereal signed topology normedtype.
From mathcomp Require Import sequences esum measure lebesgue_measure lebesgue_integral.
From Delta3 Require Import Statement FiniteRefine FiniteGood.
From Delta3 Require Import StatementMeasurable MeasurableBasics MeasurableMonochromatic.

Set Implicit Arguments.
Unset Strict Implicit.
Unset Printing Implicit Defensive.

Import Order.TTheory GRing.Theory Num.Theory.
Local Open Scope classical_set_scope.
Local Open Scope ring_scope.

Section Cells.
Variable R : realType.

(* Cell u of the grid of N cells, [u/N, (u+1)/N); for u >= N it lies beyond [0, 1). *)
Definition cell (N u : nat) : set R := [set x | u%:R / N%:R <= x < u.+1%:R / N%:R].

Lemma cellE N u x : (0 < N)%N -> cell N u x <-> u%:R <= x * N%:R < u.+1%:R.
Proof.
move=> N0; have N0' : 0 < N%:R :> R by rewrite ltr0n.
by rewrite /cell /= ler_pdivr_mulr // ltr_pdivl_mulr.
Qed.

Lemma cell_inj N u v x : (0 < N)%N -> cell N u x -> cell N v x -> u = v.
Proof.
move=> N0 /(cellE _ _ N0)/andP[ux xu] /(cellE _ _ N0)/andP[vx xv].
have uv : (u < v.+1)%N by rewrite -(ltr_nat R) (le_lt_trans ux).
have vu : (v < u.+1)%N by rewrite -(ltr_nat R) (le_lt_trans vx).
by apply/eqP; rewrite eqn_leq -ltnS uv -ltnS vu.
Qed.

Lemma cell_of N x : (0 < N)%N -> 0 <= x < 1 -> exists u : 'I_N, cell N u x.
Proof.
move=> N0 /andP[x0 x1].
pose P n := (n%:R <= x * N%:R :> R).
have exP : exists n, P n by exists 0%N; rewrite /P mulr_ge0.
have ubP n : P n -> (n <= N)%N.
  move=> Pn; rewrite -(ler_nat R) (le_trans Pn) //.
  by rewrite -[X in _ <= X]mul1r ler_pmul2r ?ltr0n // ltW.
have [u Pu umax] := ex_maxnP exP ubP.
have uN : (u < N)%N.
  by rewrite -(ltr_nat R) (le_lt_trans Pu) // -[X in _ < X]mul1r ltr_pmul2r ?ltr0n.
exists (Ordinal uN); apply/cellE => //=; rewrite [_ <= _]Pu /=.
by rewrite ltNge; apply/negP => /umax; rewrite ltnn.
Qed.

Lemma cell_unit N u x : (u < N)%N -> cell N u x -> 0 <= x < 1.
Proof.
move=> uN; have N0 : (0 < N)%N by exact: leq_ltn_trans uN.
have N0' : 0 < N%:R :> R by rewrite ltr0n.
move/(cellE _ _ N0)/andP => [ux xu]; apply/andP; split.
  by rewrite -(pmulr_lge0 _ N0') (le_trans _ ux).
by rewrite -(ltr_pmul2r N0') mul1r (lt_le_trans xu) // ler_nat.
Qed.

Lemma cell_itv N u : cell N u = [set` `[u%:R / N%:R, u.+1%:R / N%:R[] :> set R.
Proof. by apply/seteqP; split => x; rewrite /cell /= in_itv. Qed.

Lemma measurable_cell N u : measurable (cell N u).
Proof. by rewrite cell_itv; exact: measurable_itv. Qed.

Lemma lambda_cell N u : (0 < N)%N -> lambda (cell N u) = (N%:R^-1)%:E.
Proof.
move=> N0; have N0' : 0 < N%:R^-1 :> R by rewrite invr_gt0 ltr0n.
rewrite cell_itv lambda_itv hlength_itv /= lte_fin ltr_pmul2r // ltr_nat ltnSn.
by rewrite -EFinB -mulrBl mulrSr addrAC subrr add0r mul1r.
Qed.

Lemma colour_at_ord N (s : 'I_N -> bool) (u : 'I_N) : colour_at s u = s u.
Proof. by rewrite /colour_at valK. Qed.

(* A point of cell u has the colour of cell u. *)
Lemma in_step_set N (s : 'I_N -> bool) u x : (0 < N)%N -> cell N u x ->
  (x \in step_set s) = colour_at s u.
Proof.
move=> N0 ux; apply/idP/idP.
  move/set_mem => [v [sv vlo vhi]].
  have vx : cell N v x by rewrite /cell /= vlo vhi.
  by rewrite (cell_inj N0 ux vx) colour_at_ord.
rewrite /colour_at; case: insubP => // v _ vu sv; apply/mem_set.
by exists v; move: ux; rewrite /cell /= -vu => /andP[].
Qed.

Lemma step_set_cells N (s : 'I_N -> bool) :
  step_set s = \bigcup_n (if colour_at s n then cell N n else set0) :> set R.
Proof.
apply/seteqP; split => x.
  by move=> [u [su lo hi]]; exists u => //; rewrite colour_at_ord su /cell /= lo hi.
move=> [n _]; rewrite /colour_at; case: insubP => // u _ <-.
by case: ifP => // su /andP[lo hi]; exists u.
Qed.

Lemma step_set_measurable N (s : 'I_N -> bool) : measurable (@step_set R N s).
Proof.
rewrite step_set_cells; apply: bigcupT_measurable => n.
by case: ifP => _; [exact: measurable_cell | exact: measurable0].
Qed.


(* Fine cell i of the grid of k N cells lies in coarse cell i / k. *)
Lemma cell_refine N k i x : (0 < N)%N -> (0 < k)%N -> cell (k * N) i x -> cell N (i %/ k) x.
Proof.
move=> N0 k0; have kN0 : (0 < k * N)%N by rewrite muln_gt0 k0.
have k0' : 0 < k%:R :> R by rewrite ltr0n.
move/(cellE _ _ kN0)/andP => [lo hi]; apply/(cellE _ _ N0).
rewrite -(ler_pmul2r k0') -(ltr_pmul2r k0') -!natrM -mulrA -natrM [(N * k)%N]mulnC.
by rewrite (le_trans _ lo) ?(lt_le_trans hi) // ler_nat ?leq_trunc_div ?ltn_ceil.
Qed.

Lemma step_set_refinement k N (s : 'I_N -> bool) : (0 < k)%N ->
  @step_set R _ (refinement k s) = @step_set R N s.
Proof.
move=> k0; case: (posnP N) => [N0 | N0].
  by subst N; apply/seteqP; split => x [[m mlt]]; exfalso; move: mlt; rewrite ?muln0.
have kN0 : (0 < k * N)%N by rewrite muln_gt0 k0.
apply/seteqP; split => x.
  move=> [i [ri lo hi]]; have ix : cell (k * N) i x by rewrite /cell /= lo hi.
  by move: ri; rewrite /refinement -(in_step_set s N0 (cell_refine N0 k0 ix)) => /set_mem.
move=> [u [su lo hi]]; have ux : cell N u x by rewrite /cell /= lo hi.
have [i ix] := cell_of kN0 (cell_unit (ltn_ord u) ux).
suff : x \in @step_set R _ (refinement k s) by move/set_mem.
rewrite (in_step_set _ kN0 ix) colour_at_ord /refinement.
by rewrite (cell_inj N0 (cell_refine N0 k0 ix) ux) colour_at_ord.
Qed.

End Cells.
