(* Each main theorem has the type of its statement in Statement.v, and the assumptions it rests
   on; check-proofs.sh prints them and fails unless each is closed under the global context. *)

From Delta3 Require Import Statement Value Main FiniteUpper Theorems Stability.

Check (candidate_value : candidate_value_statement).
Print Assumptions candidate_value.
Check (certificate_step : certificate_step_statement).
Print Assumptions certificate_step.
Check (certificate_stability : certificate_stability_statement).
Print Assumptions certificate_stability.
Check (step_colouring_bound : step_colouring_bound_statement).
Print Assumptions step_colouring_bound.
Check (progressions_bound : progressions_bound_statement).
Print Assumptions progressions_bound.
Check (progressions_upper : progressions_upper_statement).
Print Assumptions progressions_upper.
Check (step_stability : step_stability_statement).
Print Assumptions step_stability.
Check (progressions_stability : progressions_stability_statement).
Print Assumptions progressions_stability.
