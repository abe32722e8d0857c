(* The main theorems about measurable colourings: the finite theorems (step_colouring_bound,
   candidate_value, step_stability) turned into bounds on M of step sets, then carried to
   every measurable set by approximation and continuity (MeasurableBound.v,
   MeasurableStability.v). *)

From mathcomp Require Import all_ssreflect all_algebra.
From mathcomp Require Import boolp classical_sets reals ereal measure lebesgue_measure.
From Delta3 Require Import Statement StatementMeasurable Value Theorems Stability.
From Delta3 Require Import MeasurableContinuity MeasurableApprox MeasurableSquares
  MeasurableStepBound MeasurableBound StepSetStability.

Theorem measurable_bound : measurable_bound_statement.
Proof.
exact: (measurable_bound_of step_approximation M_continuity
          (step_set_bound step_colouring_bound) step_set_measurable).
Qed.

Theorem candidate_measure_value : candidate_measure_value_statement.
Proof.
exact: (candidate_measure_value_of (step_set_bound step_colouring_bound)
          (candidate_set_upper candidate_value) step_set_measurable).
Qed.

Theorem delta3_value : delta3_value_statement.
Proof.
exact: (delta3_value_of step_approximation M_continuity (step_set_bound step_colouring_bound)
          (candidate_set_upper candidate_value) step_set_measurable).
Qed.

Theorem measurable_stability : measurable_stability_statement.
Proof. exact: (measurable_stability_of_finite step_approximation step_stability). Qed.

Theorem minimiser_unique : minimiser_unique_statement.
Proof. exact: (minimiser_unique_of_finite step_approximation step_stability). Qed.
