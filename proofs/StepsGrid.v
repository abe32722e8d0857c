(* The assembly, second piece: on the grid of 548 k cells, the comparison with the refined
   candidate follows from the bound score(t) - score(c_k) >= 2 k^2 Q(e), e_u being the fraction
   of candidate cell u that t flips, because such an e is an admissible flip when t differs from
   c_k in at most half of the cells, and Q is non-negative there (certificate_step). *)

From mathcomp Require Import all_ssreflect all_algebra zify.
From Delta3 Require Import Statement FiniteCount FiniteRefine Main StepsAssembly.

Set Implicit Arguments.
Unset Strict Implicit.
Unset Printing Implicit Defensive.

Import GRing.Theory Num.Theory.

Section Grid.

Variables (k : nat) (t : 'I_(k * 548) -> bool).

Local Notation ck := (refinement k candidate).

(* The fine cells k u, ..., k u + k - 1 of candidate cell u that t flips. *)
Definition block_flips (u : nat) : nat :=
  \sum_(p < k) (colour_at t (k * u + p) != colour_at ck (k * u + p)).

Definition flip_fraction (u : 'I_548) : rat := ((block_flips u)%:R / k%:R)%R.

Lemma flips_in_blocks :
  #|[pred i | t i != ck i]| = \sum_(u < 548) block_flips u.
Proof.
rewrite -sum1_card big_mkcond /=.
rewrite (eq_bigr (fun i : 'I_(k * 548) =>
  nat_of_bool (colour_at t i != colour_at ck i))); last first.
  by move=> i _; rewrite !colour_at_ord inE; case: (t i != ck i).
exact: (sum_blocks k 548 (fun i => nat_of_bool (colour_at t i != colour_at ck i))).
Qed.

Lemma block_flips_le u : block_flips u <= k.
Proof.
apply: leq_trans (_ : \sum_(p < k) 1 <= k).
  by apply: leq_sum => p _; case: (_ != _).
by rewrite sum1_card card_ord.
Qed.

Lemma flip_fraction_admissible : 0 < k ->
  2 * #|[pred i | t i != ck i]| <= k * 548 -> admissible flip_fraction.
Proof.
move=> k0 half; have kq : (0 < k%:R :> rat)%R by rewrite ltr0n.
split.
  move=> u; rewrite /flip_fraction divr_ge0 ?ler0n //=.
  by rewrite ler_pdivr_mulr // mul1r ler_nat block_flips_le.
rewrite /flip_fraction -mulr_suml -natr_sum -flips_in_blocks ler_pdivr_mulr //.
rewrite -natrM ler_nat.
by move: half; move: #|[pred i | t i != ck i]| => n; lia.
Qed.

End Grid.

(* On one grid: a colouring t that differs from c_k in at most half of the cells scores at
   least c_k when score(t) - score(c_k) >= 2 k^2 Q(e). *)
Lemma grid_bound_of_Q_bound_at k (t : 'I_(k * 548) -> bool) : 0 < k ->
  ((2 * k ^ 2)%:R * Q (flip_fraction t)
     <= (score t)%:R - (score (refinement k candidate))%:R :> rat)%R ->
  2 * #|[pred i | t i != refinement k candidate i]| <= k * 548 ->
  score (refinement k candidate) <= score t.
Proof.
move=> k0 h half.
have Q0 := certificate_step (flip_fraction_admissible k0 half).
rewrite -(ler_nat [numDomainType of rat]) -subr_ge0.
apply: Order.POrderTheory.le_trans h.
by apply: mulr_ge0; rewrite ?ler0n.
Qed.

Theorem grid_bound_of_Q_bound :
  (forall k (t : 'I_(k * 548) -> bool), 0 < k ->
     ((2 * k ^ 2)%:R * Q (flip_fraction t)
       <= (score t)%:R - (score (refinement k candidate))%:R :> rat)%R) ->
  forall k (t : 'I_(k * 548) -> bool), 0 < k ->
    2 * #|[pred i | t i != refinement k candidate i]| <= k * 548 ->
    score (refinement k candidate) <= score t.
Proof. by move=> bound k t k0; apply: grid_bound_of_Q_bound_at => //; apply: bound. Qed.

(* Hence the whole step bound rests on one inequality on the grids of 548 k cells:
   score(t) - score(c_k) >= 2 k^2 Q(e), which identity (4) and the bounds (5) and (6) give. *)
Corollary step_bound_of_Q_bound :
  (forall k (t : 'I_(k * 548) -> bool), 0 < k ->
     ((2 * k ^ 2)%:R * Q (flip_fraction t)
       <= (score t)%:R - (score (refinement k candidate))%:R :> rat)%R) ->
  step_colouring_bound_statement.
Proof. by move=> bound; apply: step_bound_of_grid_bound; apply: grid_bound_of_Q_bound. Qed.
