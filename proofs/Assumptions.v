(* The assumptions of each main theorem; check-proofs.sh prints them. *)

From Delta3 Require Import Statement Value Main FiniteUpper Theorems.

Print Assumptions candidate_value.
Print Assumptions certificate_step.
Print Assumptions certificate_stability.
Print Assumptions step_colouring_bound.
Print Assumptions progressions_bound.
Print Assumptions progressions_upper.
