(* The finite theorems: every step colouring has score at least 117 N^2 / 274, so every
   colouring of {0, ..., n-1} has at least 117 n^2 / 2192 - 5 n / 8 monochromatic progressions.
   On the grid of 548 k cells (k even), identity (4) with the bounds (5) (linear_term_bound) and
   (6) (quad_term_bound) gives score(t) - score(c_k) >= 2 k^2 Q(e), and Q(e) >= 0 on the
   admissible flips (certificate_step). *)

From mathcomp Require Import all_ssreflect all_algebra.
From Delta3 Require Import Statement FiniteBound StepsLinear StepsCombine.

Theorem step_colouring_bound : step_colouring_bound_statement.
Proof.
apply: step_bound_of_even_Q_bound => j t j0.
apply: Q_bound_of_linear_bound; first by rewrite muln_gt0.
exact: linear_term_bound.
Qed.

Theorem progressions_bound : progressions_bound_statement.
Proof. exact: progressions_bound_of_step_colouring_bound step_colouring_bound. Qed.
