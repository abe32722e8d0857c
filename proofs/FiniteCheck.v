(* The finite theorems and the assumptions they rest on, printed by the build. *)

From Delta3 Require Import Statement FiniteCount FiniteBound FiniteRefine FiniteLipschitz FiniteUpper FiniteSwap.
From Delta3 Require Import StepsSwap StepsBathtub StepsPairs StepsAssembly StepsGrid StepsSigns StepsMidCount StepsQuad StepsCellBathtub StepsCombine.
From Delta3 Require Import StepsField StepsFieldShapes StepsLinear Stability.

Print Assumptions count_score_bounds.
Print Assumptions progressions_bound_of_step_colouring_bound.
Print Assumptions progressions_upper.
Print Assumptions score_refinement.
Print Assumptions score_lipschitz.
Print Assumptions score_negate.
Print Assumptions flips_at_most_half.
Print Assumptions bathtub_linear_perm.
Print Assumptions bathtub_mirror_perm.
Print Assumptions pair_inside_iff.
Print Assumptions pair_outside_iff.
Print Assumptions pair_partly_inside.
Print Assumptions candidate_refined_value.
Print Assumptions step_bound_of_grid_bound.
Print Assumptions grid_bound_of_Q_bound.
Print Assumptions step_bound_of_Q_bound.
Print Assumptions score_signs.
Print Assumptions score_difference_field.
Print Assumptions mid_count_eq.
Print Assumptions quad_term_bound.
Print Assumptions cell_bathtub.
Print Assumptions field_block.
Print Assumptions field_shapes.
Print Assumptions linear_term_bound.
Print Assumptions Q_bound_of_linear_bound.
Print Assumptions step_bound_of_even_Q_bound.
Print Assumptions sum_sqr_le.
Print Assumptions grid_stability.
