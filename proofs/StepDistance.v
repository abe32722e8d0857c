(* The distance of a step set to the candidate is the rational distance counted on the grid of
   548 N cells. The swap of the candidate within [0, 1] is the step set of the swapped colours
   up to the point 1, a null set, so it is as far from every colouring. *)

From HB Require Import structures.
From mathcomp Require Import all_ssreflect all_algebra.
From mathcomp Require Import boolp classical_sets reals ereal signed topology normedtype.
From mathcomp Require Import sequences esum measure lebesgue_measure lebesgue_integral.
From Delta3 Require Import Statement FiniteCount StatementMeasurable MeasurableBasics MeasurableSquares.
From Delta3 Require Import UnitDifference StepDifference.

Set Implicit Arguments.
Unset Strict Implicit.
Unset Printing Implicit Defensive.

Import Order.TTheory GRing.Theory Num.Theory.
Local Open Scope classical_set_scope.
Local Open Scope ring_scope.

(* The fraction of the grid of 548 N cells where s (N cells) and c (548 cells) differ, and the
   least such fraction for the candidate and its swap. *)
Definition grid_fraction (N : nat) (s : 'I_N -> bool) (c : 'I_548 -> bool) : rat :=
  #|[pred i : 'I_(548 * N) | colour_at s (i %/ 548) != colour_at c (i %/ N)]|%:R
  / (548 * N)%:R.

Definition grid_distance (N : nat) (s : 'I_N -> bool) : rat :=
  Num.min (grid_fraction s candidate) (grid_fraction s (fun u => ~~ candidate u)).

Section StepDistance.
Variable R : realType.

(* Off the point 1, [0, 1] \ step_set c is the step set of the swapped colours. *)
Lemma swap_step_difference K (c : 'I_K -> bool) : (0 < K)%N ->
  unit_difference (@step_set R K (fun u => ~~ c u))
    ([set x | in_unit_interval x] `\` step_set c) `<=` [set 1].
Proof.
move=> K0 x [d /andP[x0 x1]]; have [x1'|] := ltP x 1; last first.
  by move=> x1'; apply/eqP; rewrite eq_le x1.
have [u ux] := cell_of K0 (introT andP (conj x0 x1')).
have := in_step_set (fun u => ~~ c u) K0 ux; have := in_step_set c K0 ux.
rewrite !colour_at_ord => xc xnc.
exfalso; case: d => [[xn nC']|[[_ nxc] nxn]].
  apply: nC'; split; first by rewrite /= /in_unit_interval x0 x1.
  by move/mem_set; rewrite xc; move: (mem_set xn); rewrite xnc; case: (c u).
by move: (memNset nxc) (memNset nxn); rewrite xc xnc; case: (c u).
Qed.

Lemma unit_distance_swap K (c : 'I_K -> bool) (X : set R) : (0 < K)%N -> measurable X ->
  unit_distance X ([set x | in_unit_interval x] `\` step_set c)
  = unit_distance X (step_set (fun u => ~~ c u)).
Proof.
move=> K0 mX; set Y := @step_set R K (fun u => ~~ c u).
set C' := [set x | in_unit_interval x] `\` step_set c.
have mY : measurable Y by exact: step_set_measurable.
have mC' : measurable C' by apply: measurableD; [exact: measurable_unit | exact: step_set_measurable].
have YC' : unit_distance Y C' = 0.
  apply/eqP; rewrite eq_le unit_distance_ge0 andbT -lee_fin -unit_distanceE //.
  rewrite -(lebesgue_measure_set1 (1 : R)); apply: le_measure; rewrite ?inE.
  - exact: measurable_unit_difference.
  - exact: measurable_set1.
  - exact: swap_step_difference.
apply/eqP; rewrite eq_le; apply/andP; split.
  by apply: le_trans (unit_distance_triangle mX mY mC') _; rewrite YC' addr0.
by apply: le_trans (unit_distance_triangle mX mC' mY) _; rewrite [unit_distance C' Y]unit_distanceC YC' addr0.
Qed.

(* ratr commutes with min, being monotone. *)
Lemma ratr_min (a b : rat) : ratr (Num.min a b) = Num.min (ratr a) (ratr b) :> R.
Proof.
have [ab|ba] := leP a b.
  by rewrite min_l // ler_rat.
by rewrite min_r // ler_rat ltW.
Qed.

Lemma candidate_distance_step N (s : 'I_N -> bool) : (0 < N)%N ->
  candidate_distance (@step_set R N s) = ratr (grid_distance s).
Proof.
move=> N0; have K0 : (0 < 548)%N by [].
rewrite /candidate_distance /candidate_swap_set unit_distance_swap //;
  last exact: step_set_measurable.
rewrite /grid_distance ratr_min /grid_fraction !fmorph_div !rmorph_nat.
congr Num.min; rewrite /unit_distance lambda_step_difference //.
Qed.

End StepDistance.
