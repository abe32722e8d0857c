(* Stability over measurable colourings, from stability over step colourings: approximate A
   within e on [0, 1] by a step set S. Then M(A) >= M(S) - 4e (continuity), and the distance
   to the candidate moves by at most e from A to S (UnitDifference.v), so d(A)^2 exceeds
   d(S)^2 by at most 2e (both lie in [0, 1]). Letting e go to 0 carries the step-set bound
   over to A. As in MeasurableBound.v, the approximation and the bound on step sets are taken
   as arguments. *)

From HB Require Import structures.
From mathcomp Require Import all_ssreflect all_algebra ring.
From mathcomp Require Import boolp classical_sets reals ereal signed topology normedtype.
From mathcomp Require Import sequences esum measure lebesgue_measure lebesgue_integral.
From Delta3 Require Import Statement StatementMeasurable MeasurableBasics MeasurableBound.
From Delta3 Require Import MeasurableContinuity MeasurableSquares UnitDifference MeasurableUnique.

Set Implicit Arguments.
Unset Strict Implicit.
Unset Printing Implicit Defensive.

Import Order.TTheory GRing.Theory Num.Theory.
Local Open Scope classical_set_scope.
Local Open Scope ring_scope.

(* Stability of step sets in terms of M = 4 delta: M(S) >= 117/548 + (t/548) d(S)^2. *)
Definition step_set_stability_statement : Prop :=
  forall (R : realType) N (s : 'I_N -> bool), (0 < N)%N ->
    ((117%:R / 548%:R)%:E + (ratr stability_t / 548%:R)%:E
       * distance_to_candidate (@step_set R N s) * distance_to_candidate (@step_set R N s)
     <= M (@step_set R N s))%E.

(* If b is within u of a, with both in [0, 1], their squares are within 2u. *)
Lemma square_close (R : realType) (a b u : R) : 0 <= a -> 0 <= b -> a <= 1 -> b <= 1 ->
  0 <= u -> a <= b + u -> a * a <= b * b + 2%:R * u.
Proof.
move=> a0 b0 a1 b1 u0 abu; have [ab|ba] := leP a b.
  by apply: le_trans (ler_pmul a0 a0 ab ab) _; rewrite ler_addl mulr_ge0 ?ler0n.
have -> : a * a = b * b + (a - b) * (a + b) by ring.
rewrite ler_add2l [2%:R * u]mulrC; apply: ler_pmul.
- by rewrite subr_ge0 ltW.
- exact: addr_ge0.
- by rewrite ler_subl_addl.
- by rewrite -[2%:R]/(1 + 1 : R) ler_add.
Qed.

Section Stability.
Variable approximation : step_approximation_statement.
Variables (R : realType) (k : R).
Variables (k0 : 0 <= k) (step_k : forall N (s : 'I_N -> bool), (0 < N)%N ->
  ((117%:R / 548%:R)%:E + k%:E * distance_to_candidate (@step_set R N s)
     * distance_to_candidate (@step_set R N s) <= M (@step_set R N s))%E).

Let mC : measurable (@candidate_set R).
Proof. exact: step_set_measurable. Qed.

Lemma M_stability (A : set R) : measurable A ->
  ((117%:R / 548%:R + k * candidate_distance A * candidate_distance A)%:E <= M A)%E.
Proof.
move=> mA; apply: lee_adde => e; set c := 4%:R + 2%:R * k.
have c0 : 0 < c by rewrite ltr_paddr ?mulr_ge0 ?ler0n ?ltr0n.
have [N [s [N0 close]]] := approximation mA (divr_gt0 (gt0 e) c0).
pose S := @step_set R N s; have mS : measurable S by exact: step_set_measurable.
set u := unit_distance A S; have u0 : 0 <= u by exact: unit_distance_ge0.
have ue : c * u <= e%:num by rewrite -ler_pdivl_mull // mulrC -lee_fin -unit_distanceE.
have SM := step_k s N0; rewrite candidate_distanceE // -!EFinM -EFinD in SM.
have AM := M_continuity mA mS; rewrite unit_distanceE // -EFinM in AM.
have dAS : 117%:R / 548%:R + k * candidate_distance A * candidate_distance A
    <= 117%:R / 548%:R + k * candidate_distance S * candidate_distance S + 2%:R * k * u.
  rewrite -addrA ler_add2l -!mulrA [2%:R * (k * u)]mulrCA -mulrDr ler_wpmul2l //.
  apply: square_close; rewrite ?candidate_distance_ge0 ?candidate_distance_le1 //.
  exact: candidate_distance_lipschitz.
apply: le_trans (_ : _ <= M A + (c * u)%:E)%E _; last by rewrite lee_add2l // lee_fin.
apply: le_trans (_ : _ <= M S + (2%:R * k * u)%:E)%E _.
  by apply: le_trans (lee_add2r _ SM); rewrite -EFinD lee_fin.
apply: le_trans (lee_add2r _ AM) _.
by rewrite -addeA -EFinD /c mulrDl [2%:R * k * u]mulrC.
Qed.

End Stability.

Theorem measurable_stability_of : step_approximation_statement ->
  step_set_stability_statement -> measurable_stability_statement.
Proof.
move=> approximation step_stab R A mA.
have mC : measurable (@candidate_set R) by exact: step_set_measurable.
have t0 : (0 <= ratr stability_t :> R) by rewrite ler0q; exact: ltW stability_t_gt0.
have k0 : (0 <= ratr stability_t / 548%:R :> R) by rewrite divr_ge0 ?ler0n.
have := M_stability approximation k0 (step_stab R) mA.
rewrite (candidate_distanceE mC mA) /delta /delta3_constant -!EFinM -EFinD.
move: (candidate_distance A) (ratr stability_t) => d t MA.
have q0 : (0 <= (4%:R^-1)%:E :> \bar R)%E by rewrite lee_fin invr_ge0 ler0n.
apply: le_trans (lee_wpmul2r q0 MA).
rewrite -EFinM lee_fin le_eqVlt; apply/orP; left; apply/eqP.
by field.
Qed.
