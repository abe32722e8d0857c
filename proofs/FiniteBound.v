(* From the step colourings to {0, ..., n-1}: the lower bound on the number of monochromatic
   progressions follows from the bound on the score of step colourings at N = n, by the
   finite lemma. *)

From mathcomp Require Import all_ssreflect all_algebra zify ring.
From Delta3 Require Import Statement FiniteCount.

Set Implicit Arguments.
Unset Strict Implicit.
Unset Printing Implicit Defensive.

Import GRing.Theory Num.Theory Order.TTheory.
Local Open Scope ring_scope.

Theorem progressions_bound_of_step_colouring_bound :
  step_colouring_bound_statement -> progressions_bound_statement.
Proof.
move=> step [|N] chi.
  by rewrite /count big_ord0 /= !mul0r subrr.
have hs := step N.+1 chi (ltn0Sn _).
have /andP [lo _] := count_score_bounds chi.
have p2 := sqr_ge0 (\sum_(a < N.+1) alt a * x chi a).
have hn : (117 * N.+1 ^ 2 <= 2192 * count chi + 1370 * N.+1)%N.
  move: lo p2 hs; rewrite !natrM; lia.
have -> : (117 * N.+1 ^ 2)%N%:R / 2192%:R - (5 * N.+1)%N%:R / 8%:R
          = ((117 * N.+1 ^ 2)%N%:R - (1370 * N.+1)%N%:R) / 2192%:R :> rat.
  by rewrite !natrM; field.
rewrite ler_pdivr_mulr ?ltr0n // ler_subl_addr -natrM -natrD ler_nat.
lia.
Qed.

Lemma lt0_2192 : (0 : rat) < 2192%:R.
Proof. exact: ltr0Sn. Qed.

(* The rational form of the upper bound 2192 C <= 117 n^2 + 24112 n + 21920. *)
Lemma upper_rat (C n : nat) :
  (2192 * C <= 117 * n ^ 2 + 44 * 548 * n + 40 * 548)%N ->
  (C%:R <= (117 * n ^ 2)%N%:R / 2192%:R + (11 * n)%N%:R + 10%:R :> rat).
Proof.
move=> hn.
rewrite -addrA -natrD -ler_subl_addr (ler_pdivl_mulr _ _ lt0_2192) mulrBl -!natrM.
rewrite ler_subl_addr -natrD ler_nat.
lia.
Qed.
