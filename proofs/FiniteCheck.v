(* The finite theorems and the assumptions they rest on, printed by the build. *)

From Delta3 Require Import Statement FiniteCount FiniteBound FiniteRefine FiniteLipschitz FiniteUpper FiniteSwap.

Print Assumptions count_score_bounds.
Print Assumptions progressions_bound_of_step_colouring_bound.
Print Assumptions progressions_upper.
Print Assumptions score_refinement.
Print Assumptions score_lipschitz.
Print Assumptions score_negate.
