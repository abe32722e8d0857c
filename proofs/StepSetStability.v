(* Stability of step sets from stability of step colourings. For s with N cells refined into
   k N cells (the same step set, so the same distance d to the candidate, and the same number
   of colour changes, at most N), the finite bound reads
     t (kN)^2 d^2 <= 274 score - 117 (kN)^2,
   and score <= 2 good + kN changes <= 2 (kN)^2 M + kN N. Dividing by (kN)^2,
     t d^2 <= 548 M + 274 / k - 117,
   and letting k grow gives M >= 117/548 + (t/548) d^2. The finite bound is taken as an
   argument. *)

From HB Require Import structures.
From mathcomp Require Import all_ssreflect all_algebra ring.
From mathcomp Require Import boolp classical_sets reals ereal signed topology normedtype.
From mathcomp Require Import sequences esum measure lebesgue_measure lebesgue_integral.
From Delta3 Require Import Statement FiniteRefine FiniteGood.
From Delta3 Require Import StatementMeasurable MeasurableBasics MeasurableSquares.
From Delta3 Require Import MeasurableBound UnitDifference StepDistance MeasurableUnique.
From Delta3 Require Import MeasurableStability.

Set Implicit Arguments.
Unset Strict Implicit.
Unset Printing Implicit Defensive.

Import Order.TTheory GRing.Theory Num.Theory.
Local Open Scope classical_set_scope.
Local Open Scope ring_scope.

(* Stability of step colourings, with the distance counted on the grid of 548 N cells. *)
Definition finite_stability_statement : Prop :=
  forall (N : nat) (s : 'I_N -> bool), (0 < N)%N ->
    stability_t * (N ^ 2)%N%:R * grid_distance s ^+ 2
      <= (274 * score s)%N%:R - (117 * N ^ 2)%N%:R.

(* The finite bound seen in R. *)
Lemma ratr_stability (R : realType) (t g : rat) (L sc : nat) :
  t * (L ^ 2)%N%:R * g ^+ 2 <= (274 * sc)%N%:R - (117 * L ^ 2)%N%:R ->
  ratr t * (L ^ 2)%N%:R * ratr g ^+ 2 <= (274 * sc)%N%:R - (117 * L ^ 2)%N%:R :> R.
Proof. by rewrite -(ler_rat R) rmorphB !rmorphM !rmorph_nat expr2; exact: id. Qed.

(* The bound t d^2 <= 548 m + 274/k - 117 for all k > 0 gives the limit k -> oo. *)
Lemma stability_limit (R : realType) (t d m : R) :
  (forall k, (0 < k)%N -> t * d * d <= 548%:R * m + 274%:R / k%:R - 117%:R) ->
  117%:R / 548%:R + t / 548%:R * d * d <= m.
Proof.
move=> bound_k; apply/ler_addgt0Pr => e e0.
have e0' : 0 <= e^-1 by rewrite invr_ge0 ltW.
pose k := Num.bound e^-1; have ek : e^-1 < k%:R := archi_boundP e0'.
have k0 : (0 < k)%N by rewrite -(ltr_nat R) (le_lt_trans e0').
have k0' : 0 < k%:R :> R by rewrite ltr0n.
have -> : 117%:R / 548%:R + t / 548%:R * d * d = (t * d * d + 117%:R) / 548%:R :> R by field.
rewrite ler_pdivr_mulr ?ltr0n // -ler_subr_addr (le_trans (bound_k k k0)) //.
rewrite [(m + e) * _]mulrDl ler_add2r [m * _]mulrC ler_add2l ler_pdivr_mulr //.
have ke : 1 <= k%:R * e by rewrite -ler_pdivr_mulr // mul1r (ltW ek).
have -> : e * 548%:R * k%:R = 548%:R * (k%:R * e) by ring.
by apply: le_trans (ler_wpmul2l (ler0n _ _) ke); rewrite mulr1 ler_nat.
Qed.

Theorem step_set_stability_of : finite_stability_statement -> step_set_stability_statement.
Proof.
move=> fin R N s N0.
(* The constant stays a variable: unifying against its literal would evaluate it. *)
rewrite /finite_stability_statement in fin; move: stability_t fin => tq fin.
have mC : measurable (@candidate_set R) by exact: step_set_measurable.
rewrite candidate_distanceE //; last exact: step_set_measurable.
rewrite candidate_distance_step //.
have M0 : (0 <= M (@step_set R N s))%E by rewrite M_plane measure_ge0.
case E : (M (step_set s)) M0 => [m| |] // _; last by rewrite leey.
rewrite -!EFinM -EFinD lee_fin; apply: stability_limit => k k0.
have L0 : (0 < k * N)%N by rewrite muln_gt0 k0.
pose s' := refinement k s.
have same : @step_set R _ s' = step_set s by exact: step_set_refinement.
have dd : ratr (grid_distance s') = ratr (grid_distance s) :> R.
  by rewrite -!candidate_distance_step // same.
have hg := M_step_good R s' L0; rewrite same E lee_fin in hg.
have hf := ratr_stability R (fin _ s' L0); rewrite dd in hf.
have hc : (score s' <= 2 * good s' + (k * N) * N)%N.
  by rewrite (leq_trans (score_le_good s')) // leq_add2l leq_mul2l changes_refinement ?changes_le ?orbT.
move: hf hg hc; move: (ratr tq) (ratr (grid_distance s)) => t d.
move: (score s') (good s') => sc g hf hg hc.
have L0' : 0 < (k * N)%N%:R :> R by rewrite ltr0n.
have LL0 : 0 < ((k * N) ^ 2)%N%:R :> R by rewrite ltr0n expn_gt0 L0.
rewrite ler_pdivr_mulr // in hg.
rewrite -(ler_pmul2r LL0); apply: le_trans (_ : _ <= (274 * sc)%N%:R - (117 * (k * N) ^ 2)%N%:R) _.
  suff -> : t * d * d * ((k * N) ^ 2)%N%:R = t * ((k * N) ^ 2)%N%:R * d ^+ 2 by [].
  by ring.
apply: le_trans (_ : _ <= (274 * (2 * g + k * N * N))%N%:R - (117 * (k * N) ^ 2)%N%:R) _.
  by rewrite ler_add2r ler_nat leq_mul2l hc orbT.
have k0' : k%:R != 0 :> R by rewrite pnatr_eq0 -lt0n.
rewrite !(natrX, natrM, natrD) in hg *.
rewrite -subr_ge0.
set rhs := (_ - _); have -> : rhs = 548%:R * (m * (k%:R * N%:R) ^+ 2 - g%:R) by rewrite /rhs; field.
by rewrite mulr_ge0 ?ler0n // subr_ge0.
Qed.

(* The two measurable theorems, from the approximation by step sets and the finite bound. *)
Theorem measurable_stability_of_finite : step_approximation_statement ->
  finite_stability_statement -> measurable_stability_statement.
Proof. by move=> approximation fin; exact: measurable_stability_of (step_set_stability_of fin). Qed.

Theorem minimiser_unique_of_finite : step_approximation_statement ->
  finite_stability_statement -> minimiser_unique_statement.
Proof. by move=> approximation fin; exact/minimiser_unique_of/measurable_stability_of_finite. Qed.
