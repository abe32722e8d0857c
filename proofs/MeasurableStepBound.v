(* M of step sets against 117/548, from the finite bounds on refined grids.

   Refining a step colouring s to K = kN cells leaves its set unchanged and its colour changes
   c unchanged, so M(step_set s) >= good/K^2 >= (score - K c)/(2 K^2) >= 117/548 - c/(2K) by the
   step bound; letting k grow gives M >= 117/548. The candidate, refined to K = 548k cells, has
   M <= touching/K^2 <= (score/2 + 11K)/K^2 = 117/548 + 11/K, so M <= 117/548.

   The finite theorems enter as hypotheses, so nothing here needs the certificate. *)

From HB Require Import structures.
From mathcomp Require Import all_ssreflect all_algebra zify ring.
From mathcomp Require Import boolp classical_sets reals ereal signed topology normedtype.
From mathcomp Require Import sequences esum measure lebesgue_measure lebesgue_integral.
From Delta3 Require Import Statement FiniteRefine FiniteGood.
From Delta3 Require Import StatementMeasurable MeasurableBasics MeasurableSquares.

Set Implicit Arguments.
Unset Strict Implicit.
Unset Printing Implicit Defensive.

Import Order.TTheory GRing.Theory Num.Theory.
Local Open Scope classical_set_scope.
Local Open Scope ring_scope.

(* Bounds of the form 117/548 -+ c/K on grids of K cells, and their limits. *)
Section Approximation.
Variable R : realType.

Let a : R := 117%:R / 548%:R.

(* Both bounds are checked after multiplying by 548 K^2. *)
Lemma approx_lower (g K c : nat) : (0 < K)%N ->
  (117 * K ^ 2 <= 548 * g + 548 * c * K)%N -> a - c%:R / K%:R <= g%:R / (K ^ 2)%:R.
Proof.
move=> K0 hn.
have h : (117 * K ^ 2)%:R <= (548 * g + 548 * c * K)%:R :> R by rewrite ler_nat.
rewrite natrD !natrM in h; rewrite natrX expr2.
have K0' : K%:R != 0 :> R by rewrite pnatr_eq0 -lt0n.
have p : 0 < 548%:R * (K%:R * K%:R) :> R by rewrite !mulr_gt0 ?ltr0n.
rewrite -(ler_pmul2r p).
have -> : (a - c%:R / K%:R) * (548%:R * (K%:R * K%:R)) =
          117%:R * (K%:R * K%:R) - 548%:R * c%:R * K%:R by rewrite /a; field.
have -> : g%:R / (K%:R * K%:R) * (548%:R * (K%:R * K%:R)) = 548%:R * g%:R :> R by field.
by rewrite ler_subl_addr.
Qed.

Lemma approx_upper (t K c : nat) : (0 < K)%N ->
  (548 * t <= 117 * K ^ 2 + 548 * c * K)%N -> t%:R / (K ^ 2)%:R <= a + c%:R / K%:R.
Proof.
move=> K0 hn.
have h : (548 * t)%:R <= (117 * K ^ 2 + 548 * c * K)%:R :> R by rewrite ler_nat.
rewrite natrD !natrM in h; rewrite natrX expr2.
have K0' : K%:R != 0 :> R by rewrite pnatr_eq0 -lt0n.
have p : 0 < 548%:R * (K%:R * K%:R) :> R by rewrite !mulr_gt0 ?ltr0n.
rewrite -(ler_pmul2r p).
have -> : (a + c%:R / K%:R) * (548%:R * (K%:R * K%:R)) =
          117%:R * (K%:R * K%:R) + 548%:R * c%:R * K%:R by rewrite /a; field.
by have -> : t%:R / (K%:R * K%:R) * (548%:R * (K%:R * K%:R)) = 548%:R * t%:R :> R by field.
Qed.

(* For every e > 0 some grid has c/K <= e. *)
Let small_error (c : nat) (e : R) : 0 < e ->
  exists n : nat, forall K : nat, (n < K)%N -> c%:R / K%:R <= e.
Proof.
move=> e0; exists (Num.bound (c%:R / e)) => // K nK.
have K0 : 0 < K%:R :> R by rewrite ltr0n (leq_ltn_trans _ nK).
rewrite ler_pdivr_mulr // mulrC -ler_pdivr_mulr //.
rewrite ltW // (lt_trans (archi_boundP _)) ?ltr_nat //.
by rewrite divr_ge0 // ltW.
Qed.

Lemma lower_limit (c : nat) (m : \bar R) :
  (forall n : nat, exists2 K : nat, (n < K)%N & ((a - c%:R / K%:R)%:E <= m)%E) ->
  (a%:E <= m)%E.
Proof.
move=> h; apply: lee_adde => e; have [n ce] := small_error c (gt0 e).
have [K nK hK] := h n; apply: le_trans (lee_add2r _ hK); rewrite -EFinD lee_fin.
by rewrite -addrA ler_addl addrC subr_ge0 ce.
Qed.

Lemma upper_limit (c : nat) (m : \bar R) :
  (forall n : nat, exists2 K : nat, (n < K)%N & (m <= (a + c%:R / K%:R)%:E)%E) ->
  (m <= a%:E)%E.
Proof.
move=> h; apply: lee_adde => e; have [n ce] := small_error c (gt0 e).
have [K nK hK] := h n; apply: le_trans hK _; rewrite -EFinD lee_fin.
by rewrite ler_add2l ce.
Qed.

End Approximation.

(* On the grid of K = (n+1) N cells: 117 K^2 <= 274 score <= 548 good + 274 K c. *)
Lemma step_set_bound : step_colouring_bound_statement -> forall R N (s : 'I_N -> bool),
  (0 < N)%N -> ((117%:R / 548%:R)%:E <= M (@step_set R N s))%E.
Proof.
move=> bound R N s N0; apply: (@lower_limit R (changes s)) => n.
have k0 : (0 < n.+1)%N by [].
have K0 : (0 < n.+1 * N)%N by rewrite muln_gt0.
exists (n.+1 * N)%N; first by rewrite (leq_trans (ltnSn n)) // leq_pmulr.
rewrite -(step_set_refinement R s k0); apply: le_trans (M_step_good _ _ K0).
rewrite lee_fin approx_lower //.
have := bound _ (refinement n.+1 s) K0.
have := score_le_good (refinement n.+1 s); rewrite changes_refinement //.
nia.
Qed.

(* The candidate's value as the density score/(2 * 548^2) = 117/548; the upper bound uses the
   value only in this form. *)
Lemma candidate_scaled_value : candidate_value_statement ->
  (274 * score candidate = 117 * 548 ^ 2)%N.
Proof. by []. Qed.

(* On the grid of K = 548 (n+1) cells: 548 touching <= 274 (2 good) + 548 * 11 K
   <= 274 score + 548 * 11 K = 117 K^2 + 548 * 11 K. *)
Lemma candidate_set_upper_of_scaled : (274 * score candidate = 117 * 548 ^ 2)%N ->
  forall R, (M (@candidate_set R) <= (117%:R / 548%:R)%:E)%E.
Proof.
move=> value R; apply: (@upper_limit R 11) => n.
have k0 : (0 < n.+1)%N by [].
have K0 : (0 < n.+1 * 548)%N by rewrite muln_gt0.
exists (n.+1 * 548)%N; first by rewrite (leq_trans (ltnSn n)) // leq_pmulr.
rewrite /candidate_set -(step_set_refinement R candidate k0).
apply: le_trans (M_step_touching _ _ K0) _.
rewrite lee_fin approx_upper //.
have := touching_le_good (refinement n.+1 candidate).
rewrite changes_refinement // candidate_changes.
have := good_le_score (refinement n.+1 candidate).
rewrite score_refinement //.
nia.
Qed.

Lemma candidate_set_upper : candidate_value_statement ->
  forall R, (M (@candidate_set R) <= (117%:R / 548%:R)%:E)%E.
Proof.
by move=> value; apply: candidate_set_upper_of_scaled; exact: candidate_scaled_value.
Qed.

