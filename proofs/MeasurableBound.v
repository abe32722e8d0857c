(* From step colourings to measurable ones. Three facts, each proven in its own file, give the
   main theorems:
   - every measurable A is approximated within [0, 1] by step sets (step_approximation);
   - M moves by at most 4 lambda((A Δ S) ∩ [0, 1]) (M_continuity);
   - every step set has M >= 117/548, and the candidate's has M <= 117/548.
   Here they are combined, each taken as an argument, so that this file reads as the
   paper's final paragraph. *)

From HB Require Import structures.
From mathcomp Require Import all_ssreflect all_algebra.
From mathcomp Require Import boolp classical_sets reals ereal signed topology normedtype.
From mathcomp Require Import sequences esum measure lebesgue_measure lebesgue_integral.
From Delta3 Require Import Statement StatementMeasurable.

Set Implicit Arguments.
Unset Strict Implicit.
Unset Printing Implicit Defensive.

Import Order.TTheory GRing.Theory Num.Theory.
Local Open Scope classical_set_scope.
Local Open Scope ring_scope.
Local Open Scope ereal_scope.

Definition step_approximation_statement : Prop :=
  forall (R : realType) (A : set R) (e : R), measurable A -> (0 < e)%R ->
    exists N (s : 'I_N -> bool), (0 < N)%N /\ lambda (unit_difference A (step_set s)) <= e%:E.

Definition continuity_statement : Prop :=
  forall (R : realType) (A S : set R), measurable A -> measurable S ->
    M S <= M A + 4%:E * lambda (unit_difference A S).

Definition step_set_bound_statement : Prop :=
  forall (R : realType) N (s : 'I_N -> bool), (0 < N)%N -> (117%:R / 548%:R)%:E <= M (@step_set R N s).

Definition candidate_set_upper_statement : Prop :=
  forall R : realType, M (@candidate_set R) <= (117%:R / 548%:R)%:E.

Definition step_set_measurable_statement : Prop :=
  forall (R : realType) N (s : 'I_N -> bool), measurable (@step_set R N s).

Section Combine.
Variables (approximation : step_approximation_statement) (continuity : continuity_statement)
  (step_bound : step_set_bound_statement) (candidate_upper : candidate_set_upper_statement)
  (step_measurable : step_set_measurable_statement).

(* delta = M/4, so delta >= 117/2192 exactly when M >= 117/548. *)
Lemma delta_bound_of_M (R : realType) (A : set R) :
  (117%:R / 548%:R)%:E <= M A -> delta3_constant R <= delta A.
Proof.
move=> h; rewrite /delta /delta3_constant.
have -> : (117%:R / 2192%:R = 117%:R / 548%:R * 4%:R^-1 :> R)%R.
  by rewrite -mulrA -invfM -natrM.
by rewrite EFinM lee_wpmul2r // lee_fin invr_ge0 ler0n.
Qed.

Lemma M_bound (R : realType) (A : set R) : measurable A -> (117%:R / 548%:R)%:E <= M A.
Proof.
move=> mA; apply: lee_adde => e.
have e4 : (0 < e%:num / 4%:R)%R by rewrite divr_gt0 // ltr0n.
have [N [s [N0 close]]] := @approximation R A _ mA e4.
apply: (le_trans (@step_bound R N s N0)).
apply: (le_trans (@continuity R A (step_set s) mA (@step_measurable R N s))).
rewrite lee_add2l //.
have -> : e%:num%:E = 4%:E * (e%:num / 4%:R)%R%:E.
  by rewrite -EFinM mulrC -mulrA mulVf ?mulr1 // pnatr_eq0.
by rewrite lee_pmul2l // lte_fin ltr0n.
Qed.

Theorem measurable_bound_of : measurable_bound_statement.
Proof. by move=> R A mA; apply/delta_bound_of_M/M_bound. Qed.

Theorem candidate_measure_value_of : candidate_measure_value_statement.
Proof.
move=> R; split; first exact: step_measurable.
have M_candidate : M (@candidate_set R) = (117%:R / 548%:R)%:E.
  by apply/le_anti; rewrite candidate_upper step_bound.
rewrite /delta /delta3_constant M_candidate -EFinM; congr (_%:E).
by rewrite -mulrA -invfM -natrM.
Qed.

Theorem delta3_value_of : delta3_value_statement.
Proof.
move=> R; have [mC dC] := candidate_measure_value_of R.
suff value : delta3 R = delta3_constant R.
  by split => //; exists (@candidate_set R); rewrite // value.
apply/le_anti/andP; split.
  by rewrite -dC; apply: ereal_inf_lb; exists (@candidate_set R).
by apply: lb_ereal_inf => _ [A mA <-]; exact: measurable_bound_of.
Qed.

End Combine.
