(* Bound (5) on the grid of N = 548 k cells, k = 2 j: the linear term of identity (4),
   sum_u g_u phi_u with g the flips of t against the refined candidate and phi its field, is at
   least 4 k^2 (2 sum_v field_base v e_v + sum_v field_width v e_v^2), e_v the fraction of
   candidate cell v that t flips. Cell by cell: the field on the fine cells of v has one of the
   four bathtub shapes (field_block, field_shapes), and cell_bathtub bounds the flipped ones. *)

From mathcomp Require Import all_ssreflect all_algebra zify.
From mathcomp Require Import ring.
From Delta3 Require Import Statement FiniteRefine StepsSigns StepsGrid StepsField.
From Delta3 Require Import StepsCellBathtub StepsFieldShapes.

Set Implicit Arguments.
Unset Strict Implicit.
Unset Printing Implicit Defensive.

Import GRing.Theory Num.Theory.
Local Open Scope ring_scope.

Section Linear.

Variables (j : nat) (t : 'I_((2 * j) * 548) -> bool).
Variable j0 : (0 < j)%N.

Local Notation k := (2 * j)%N.
Local Notation ck := (refinement k candidate).
Local Notation x := (sign_at ck).

(* The fine cells of candidate cell v that t flips. *)
Definition flipped_in (v : nat) : {set 'I_k} :=
  [set p : 'I_k | colour_at t (k * v + p) != colour_at ck (k * v + p)].

Lemma flipped_in_card v : #|flipped_in v| = block_flips t v.
Proof.
rewrite -sum1_card big_mkcond /=; apply: eq_bigr => p _.
by rewrite inE; case: (_ != _).
Qed.

Lemma cell_values v p : (v < 548)%N -> (p < k)%N ->
  x (k * v + p) * grid_field (k * 548) x (k * v + p) = cell_value j (cell_coefs v) p.
Proof.
move=> v548 pk; rewrite /cell_value /cell_coefs; case: ltnP => pj.
  by have := field_block j0 (h := 0) (q := p) isT pj v548; rewrite muln0 addn0.
have e : (k * v + p = k * v + j * 1 + (p - j))%N by lia.
by rewrite e (field_block j0) //; lia.
Qed.

Lemma cell_sum v : (v < 548)%N ->
  \sum_(p < k) flip_part t ck (k * v + p) * grid_field (k * 548) x (k * v + p)
  = \sum_(p in flipped_in v) cell_value j (cell_coefs v) p.
Proof.
move=> v548; rewrite [RHS]big_mkcond; apply: eq_bigr => p _.
rewrite inE /flip_part -(cell_values v548 (ltn_ord p)).
by case: (_ == _) => /=; rewrite ?mul0r.
Qed.

Theorem linear_term_bound :
  ((4 * k ^ 2)%N%:R * (2%:R * (\sum_u field_base u * flip_fraction t u)
                       + \sum_u field_width u * flip_fraction t u ^+ 2)
     <= (\sum_(u < k * 548) flip_part t ck u * grid_field (k * 548) x u)%:~R :> rat).
Proof.
rewrite (sum_blocks_int k 548 (fun u => flip_part t ck u * grid_field (k * 548) x u)) rmorph_sum /= mulr_sumr -big_split /= mulr_sumr.
apply: ler_sum => v _.
rewrite cell_sum //.
have [s0 shape] := field_shapes v.
have := cell_bathtub (flipped_in v) j0 s0 shape.
rewrite -(ler_int [numDomainType of rat]) => h.
apply: Order.POrderTheory.le_trans h; rewrite Order.POrderTheory.le_eqVlt; apply/orP; left; apply/eqP.
rewrite /flip_fraction /field_base /field_width -flipped_in_card.
rewrite !(rmorphD, rmorphM) /= !rmorph_nat.
move: (field_low_spread v).1 (field_low_spread v).2 => low spread.
rewrite ?natrM ?natrX; field; by rewrite pnatr_eq0 -lt0n.
Qed.

End Linear.
