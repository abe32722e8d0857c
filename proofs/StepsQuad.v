(* Step 3 on the grid of 548 k cells: the quadratic term B(g, g) of identity (4) is at least
   2 k^2 sum_(a, b) quad_band[a][b] e_a e_b, e the flipped fraction of each candidate cell
   (bound (6), cell pair by cell pair). The fine pairs of endpoint i in candidate cell b and
   midpoint u in candidate cell a have their other endpoint in the fine cells k(2a - b) - k to
   k(2a - b) + 2k - 1, so u is a midpoint cell of i exactly 4 times when 1 <= 2a - b <= 546,
   never when 2a - b <= -2 or 2a - b >= 549, and between 0 and 4 times otherwise. *)

From mathcomp Require Import all_ssreflect all_algebra zify.
From mathcomp Require Import ring.
From Delta3 Require Import Statement FiniteCount FiniteRefine StepsSigns StepsGrid StepsMidCount.

Set Implicit Arguments.
Unset Strict Implicit.
Unset Printing Implicit Defensive.

Import GRing.Theory Num.Theory.

(* ---- The counts for fine cells of candidate cells a (midpoint) and b (endpoint). *)

Section Counts.

Variables (k a b mu nu : nat).
Variables (muk : mu < k) (nuk : nu < k).

Local Notation c := (mid_count (k * 548) (k * b + nu) (k * a + mu)).

Lemma count_le4 : c <= 4.
Proof. by rewrite mid_count_eq; case: (_ && _); case: (_ && _); case: (_ && _). Qed.

Lemma count_inner : b < 2 * a <= b + 546 -> c = 4.
Proof.
move=> /andP [lo hi].
have l1 : k * b.+1 <= k * (2 * a) by rewrite leq_mul2l lo orbT.
have l2 : k * (2 * a) <= k * (b + 546) by rewrite leq_mul2l hi orbT.
rewrite mid_count_eq; lia.
Qed.

Lemma count_outer : (2 * a).+2 <= b \/ b + 549 <= 2 * a -> c = 0.
Proof.
case=> h.
  have l : k * (2 * a).+2 <= k * b by rewrite leq_mul2l h orbT.
  rewrite mid_count_eq; lia.
have l : k * (b + 549) <= k * (2 * a) by rewrite leq_mul2l h orbT.
rewrite mid_count_eq; lia.
Qed.

End Counts.

(* The three cases of quad_band, with same = s[a] s[b]. *)
Lemma quad_band_cases (a b : 'I_548) :
  let same := (sign (candidate a) * sign (candidate b))%R in
  [/\ b < 2 * a <= b + 546 & quad_band a b = (2 * same)%R]
  \/ quad_band a b = (same - 1)%R
  \/ [/\ (2 * a).+2 <= b \/ b + 549 <= 2 * a & quad_band a b = 0%R].
Proof.
rewrite /quad_band; move: (sign (candidate a) * sign (candidate b))%R => same /=.
case: ifP => [/andP [lo hi] | out].
  by left; split=> //; apply/andP; split; lia.
case: ifP => [_ | nb]; first by right; left.
right; right; split=> //.
move: out nb; rewrite !inE; lia.
Qed.

Section Quad.

Variables (k : nat) (t : 'I_(k * 548) -> bool).

Local Notation ck := (refinement k candidate).
Local Notation g := (flip_part t ck).

(* 1 when t flips fine cell i. *)
Definition flipped (i : nat) : nat := colour_at t i != colour_at ck i.

Lemma flip_part_block (a : 'I_548) mu : 0 < k -> mu < k ->
  g (k * a + mu) = (sign (candidate a) * (flipped (k * a + mu))%:R)%R.
Proof.
move=> k0 muk; rewrite /flip_part /sign_at /flipped.
have -> : colour_at ck (k * a + mu) = candidate a.
  rewrite (colour_refine_block candidate k0 (a := a)); first exact: colour_at_ord.
  by have := ltn_ord a; lia.
by case: (colour_at t _ == candidate a); rewrite /= ?mulr0 ?mulr1.
Qed.

(* The fine pairs of candidate cells a (midpoint) and b (endpoint), each counted with the times
   its midpoint cell is one. *)
Definition pair_mids (a b : nat) : nat :=
  \sum_(mu < k) \sum_(nu < k)
    flipped (k * a + mu) * flipped (k * b + nu) * mid_count (k * 548) (k * b + nu) (k * a + mu).

Lemma mid_form_blocks : 0 < k ->
  mid_form (k * 548) g g
  = (\sum_(a < 548) \sum_(b < 548)
       sign (candidate a) * sign (candidate b) * (pair_mids a b)%:R)%R.
Proof.
move=> k0; rewrite mid_form_weight.
rewrite (sum_blocks_int k 548 (fun u => g u * mid_weight (k * 548) g u)%R).
apply: eq_bigr => a _.
transitivity (\sum_(p < k) \sum_(b < 548) \sum_(nu < k)
   g (k * a + p)%N * (g (k * b + nu)%N * (mid_count (k * 548) (k * b + nu) (k * a + p))%:R))%R.
  apply: eq_bigr => p _; rewrite mid_weight_count.
  rewrite (sum_blocks_int k 548 (fun i => g i * (mid_count (k * 548) i (k * a + p))%:R)%R).
  rewrite mulr_sumr.
  by apply: eq_bigr => b _; rewrite mulr_sumr.
rewrite exchange_big; apply: eq_bigr => b _.
rewrite /pair_mids natr_sum mulr_sumr; apply: eq_bigr => p _.
rewrite natr_sum mulr_sumr; apply: eq_bigr => nu _.
rewrite !flip_part_block // !natrM.
move: (sign (candidate a)) (sign (candidate b)) => sa sb.
move: (flipped _)%:R%R (flipped _)%:R%R (mid_count _ _ _)%:R%R => x y z.
ring.
Qed.

Lemma flips_prod a b :
  block_flips t a * block_flips t b
  = \sum_(mu < k) \sum_(nu < k) flipped (k * a + mu) * flipped (k * b + nu).
Proof.
rewrite /block_flips /flipped big_distrl; apply: eq_bigr => mu _.
by rewrite big_distrr.
Qed.

Lemma pair_mids_le a b : pair_mids a b <= 4 * (block_flips t a * block_flips t b).
Proof.
rewrite flips_prod big_distrr; apply: leq_sum => mu _.
rewrite big_distrr; apply: leq_sum => nu _.
rewrite /= [4 * _]mulnC leq_mul2l; apply/orP; right.
apply: count_le4; exact: ltn_ord.
Qed.

Lemma pair_mids_inner a b : b < 2 * a <= b + 546 ->
  pair_mids a b = 4 * (block_flips t a * block_flips t b).
Proof.
move=> h; rewrite flips_prod big_distrr; apply: eq_bigr => mu _.
rewrite big_distrr; apply: eq_bigr => nu _.
by rewrite count_inner ?ltn_ord // mulnC.
Qed.

Lemma pair_mids_outer a b : (2 * a).+2 <= b \/ b + 549 <= 2 * a -> pair_mids a b = 0.
Proof.
move=> h; apply: big1 => mu _; apply: big1 => nu _.
by rewrite count_outer ?ltn_ord // muln0.
Qed.

Import Order.POrderTheory.

(* Cell pair (a, b) of (6): the fine pairs give at least 2 quad_band[a][b] F_a F_b. *)
Lemma group_bound (a b : 'I_548) :
  (2 * quad_band a b * (block_flips t a * block_flips t b)%:R
   <= sign (candidate a) * sign (candidate b) * (pair_mids a b)%:R)%R.
Proof.
have le := pair_mids_le a b.
case: (quad_band_cases a b) => [[h ->] | [-> | [h ->]]].
- rewrite (pair_mids_inner h) le_eqVlt; apply/orP; left; apply/eqP.
  rewrite !natrM; move: (sign (candidate a) * sign (candidate b))%R (block_flips t a)%:R%R.
  by move=> s f; ring.
- move: le; move: (block_flips t a * block_flips t b) (pair_mids a b) => f p le.
  by case: (candidate a); case: (candidate b); rewrite /sign; lia.
- by rewrite (pair_mids_outer h) !mulr0 mul0r.
Qed.

(* Bound (6) in integers: B(g, g) >= 2 sum_(a, b) quad_band[a][b] F_a F_b, F the flipped
   fine cells of each candidate cell. *)
Lemma quad_term_int : 0 < k ->
  (2 * (\sum_(a < 548) \sum_(b < 548)
          quad_band a b * (block_flips t a * block_flips t b)%:R)
   <= mid_form (k * 548) g g)%R.
Proof.
move=> k0; rewrite mid_form_blocks // mulr_sumr; apply: ler_sum => a _.
rewrite mulr_sumr; apply: ler_sum => b _; rewrite mulrA; exact: group_bound.
Qed.

(* The same in the flipped fractions e_u = F_u / k: 4 B(g, g), the quadratic term of identity
   (4), is at least 8 k^2 sum_(a, b) quad_band[a][b] e_a e_b. *)
Theorem quad_term_bound : 0 < k ->
  ((2 * k ^ 2)%:R * (\sum_(a < 548) \sum_(b < 548)
       (quad_band a b)%:~R * flip_fraction t a * flip_fraction t b)
    <= (mid_form (k * 548) (flip_part t ck) (flip_part t ck))%:~R :> rat)%R.
Proof.
move=> k0; apply: le_trans (_ : _ <= (2 * (\sum_(a < 548) \sum_(b < 548)
    quad_band a b * (block_flips t a * block_flips t b)%:R))%:~R)%R _; last first.
  by rewrite ler_int quad_term_int.
have kq : (k%:R != 0 :> rat)%R by rewrite pnatr_eq0 -lt0n.
rewrite intrM rmorph_sum !mulr_sumr le_eqVlt; apply/orP; left; apply/eqP.
apply: eq_bigr => a _.
rewrite rmorph_sum !mulr_sumr; apply: eq_bigr => b _.
rewrite !rmorphM /= /flip_fraction.
rewrite mulrz_nat !natrM.
move: kq; move: (k%:R)%R (quad_band a b)%:~R%R (block_flips t a)%:R%R (block_flips t b)%:R%R.
by move=> r q x y r0; field.
Qed.
End Quad.
