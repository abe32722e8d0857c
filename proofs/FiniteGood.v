(* Counting pairs of cells whose square lies inside, or meets, the monochromatic set of a step
   colouring, and how these counts compare with the score.

   For cells a and b of a step colouring with N cells, the midpoints of the square
   [a/N, (a+1)/N) x [b/N, (b+1)/N) lie in the cells (a+b)/2 and (a+b+1)/2 (rounded down; one
   cell when a + b is even). The pair is good when a, b and both midpoint cells have one
   colour: its whole square is monochromatic. It touches when a and b have one colour and at
   least one midpoint cell has it too: otherwise its square holds no monochromatic pair. *)

From mathcomp Require Import all_ssreflect zify.
From Delta3 Require Import Statement Value FiniteCount FiniteRefine FiniteLipschitz.

Set Implicit Arguments.
Unset Strict Implicit.
Unset Printing Implicit Defensive.

Section Pairs.
Variables (N : nat) (s : 'I_N -> bool).

Definition good_pair (a b : 'I_N) : bool :=
  [&& s a == s b, colour_at s (a + b)./2 == s a & colour_at s (a + b).+1./2 == s a].

Definition touching_pair (a b : 'I_N) : bool :=
  (s a == s b) && ((colour_at s (a + b)./2 == s a) || (colour_at s (a + b).+1./2 == s a)).

Definition good : nat := \sum_(a < N) \sum_(b < N) good_pair a b.
Definition touching : nat := \sum_(a < N) \sum_(b < N) touching_pair a b.

(* The colour changes: the cells u with u + 1 < N of another colour than cell u + 1. *)
Definition changes : nat := \sum_(u < N) (u.+1 < N) && (colour_at s u != colour_at s u.+1).

End Pairs.

(* ------------------------------------------------------------------------------------------
   Score, good and touching pairs against the colour changes.

   For a pair (a, b) of one colour, let x and y say whether the midpoint cells (a + b)./2 and
   (a + b + 1)./2 have that colour. The pair adds x + y to the score, x && y to good and
   x || y to touching; both differences come from the pairs with x != y. Such a pair has
   a + b = 2 c + 1 odd and a colour change between cells c and c + 1; for fixed a and c only
   b = 2 c + 1 - a qualifies, hence at most N such pairs per change. *)

Section Changes.
Variables (N : nat) (s : 'I_N -> bool).

Local Notation c := (colour_at s).

Definition change_at (u : nat) : bool := (u.+1 < N) && (c u != c u.+1).

(* Pairs with sum v and exactly one midpoint cell of their colour need an odd v and a change
   at v./2. *)
Definition odd_change (v : nat) : bool := odd v && change_at v./2.

(* A pair of one colour with exactly one matching midpoint cell. *)
Definition split_pair (a b : 'I_N) : bool :=
  (s a == s b) && ((c (a + b)./2 == s a) != (c (a + b).+1./2 == s a)).

Lemma score_pair (a b : 'I_N) :
  (s a == s b) * W s (s a) (a + b) = 2 * good_pair s a b + split_pair a b.
Proof.
rewrite /W /good_pair /split_pair /=.
by case: (s a == s b); case: (c _ == s a); case: (c _ == s a).
Qed.

Lemma touching_pair_split (a b : 'I_N) :
  touching_pair s a b = good_pair s a b + split_pair a b :> nat.
Proof.
rewrite /touching_pair /good_pair /split_pair /=.
by case: (s a == s b); case: (c _ == s a); case: (c _ == s a).
Qed.

(* Two midpoint cells of different colours are distinct, so a + b = 2 h + 1; as a, b < N,
   the second midpoint cell h + 1 is a cell too. *)
Lemma split_pair_change (a b : 'I_N) : split_pair a b <= odd_change (a + b).
Proof.
rewrite /split_pair /odd_change /change_at.
case: (boolP (odd (a + b))) => [o | e]; last by rewrite half_succ_even // eqxx andbF.
rewrite half_succ_odd //; have := odd_double_half (a + b); rewrite o.
have := ltn_ord a; have := ltn_ord b; set h := (a + b)./2 => ha hb hd.
have -> : h.+1 < N by lia.
by case: (s a); case: (s b); case: (c h); case: (c h.+1).
Qed.

Lemma sum_shift_le (F : nat -> nat) m n : \sum_(i < n) F (m + i) <= \sum_(i < m + n) F i.
Proof. by rewrite big_split_ord /= leq_addl. Qed.

(* For a fixed cell a the sums a + b, b < N, are distinct, and the odd sums below 2 N pick
   each possible change once. *)
Lemma sum_odd_change (a : 'I_N) : \sum_(b < N) odd_change (a + b) <= changes s.
Proof.
have h1 := sum_shift_le odd_change a N.
have h2 : \sum_(v < a + N) odd_change v <= \sum_(v < 2 * N) odd_change v.
  by apply: (sum_widen odd_change); have := ltn_ord a; lia.
apply: (leq_trans h1); apply: (leq_trans h2).
rewrite (sum_blocks 2 N odd_change); apply: leq_sum => u _.
rewrite !big_ord_recr big_ord0 /= /odd_change oddD oddM /= add0n.
have -> : (2 * u + 1)./2 = u by rewrite addn1 mul2n /= uphalf_double.
by rewrite addn1 /= mul2n odd_double.
Qed.

Lemma score_split_pairs :
  score s = 2 * good s + \sum_(a < N) \sum_(b < N) split_pair a b.
Proof.
rewrite score_W /good big_distrr -big_split; apply: eq_bigr => a _.
by rewrite big_distrr -big_split; apply: eq_bigr => b _; rewrite score_pair.
Qed.

Lemma touching_split_pairs :
  touching s = good s + \sum_(a < N) \sum_(b < N) split_pair a b.
Proof.
rewrite /touching /good -big_split; apply: eq_bigr => a _.
by rewrite -big_split; apply: eq_bigr => b _; rewrite touching_pair_split.
Qed.

Lemma split_pairs_le : \sum_(a < N) \sum_(b < N) split_pair a b <= N * changes s.
Proof.
apply: (@leq_trans (\sum_(a < N) changes s)); last by rewrite big_const_ord iter_addn_0 mulnC.
apply: leq_sum => a _; apply: leq_trans (sum_odd_change a).
by apply: leq_sum => b _; apply: split_pair_change.
Qed.

End Changes.

Lemma score_le_good N (s : 'I_N -> bool) : score s <= 2 * good s + N * changes s.
Proof. by rewrite score_split_pairs leq_add2l split_pairs_le. Qed.

Lemma good_le_score N (s : 'I_N -> bool) : 2 * good s <= score s.
Proof. by rewrite score_split_pairs leq_addr. Qed.

Lemma touching_le_good N (s : 'I_N -> bool) : touching s <= good s + N * changes s.
Proof. by rewrite touching_split_pairs leq_add2l split_pairs_le. Qed.

Lemma changes_le N (s : 'I_N -> bool) : changes s <= N.
Proof.
apply: (@leq_trans (\sum_(u < N) 1)); last by rewrite sum1_card card_ord.
by apply: leq_sum => u _; apply: leq_b1.
Qed.

(* Within a block of the refinement the colour is constant; the last cell of block a and the
   first of block a + 1 carry the colours of cells a and a + 1. *)
Lemma changes_refinement k N (s : 'I_N -> bool) : 0 < k -> changes (refinement k s) = changes s.
Proof.
move=> k0; rewrite /changes.
rewrite (sum_blocks k N (fun i => (i.+1 < k * N)
  && (colour_at (refinement k s) i != colour_at (refinement k s) i.+1))).
apply: eq_bigr => a _.
case: k k0 => // k k0; rewrite big_ord_recr /= big1 ?add0n; last first.
  move=> p _; have pk := ltn_ord p.
  by rewrite !(colour_refine s k0) -addnS !div_block ?eqxx ?andbF //; lia.
rewrite !(colour_refine s k0) -addnS -mulnSr mulKn // div_block //.
by rewrite ltn_pmul2l // colour_at_ord.
Qed.

(* The candidate changes colour between each two of its 12 runs. The sum is evaluated as a
   fold over the list of cells. *)
Lemma candidate_changes : changes candidate = 11.
Proof.
pose f v := ((v.+1 < 548) && (nth false candidate_cells v != nth false candidate_cells v.+1) : nat).
rewrite /changes (eq_bigr (fun v : 'I_548 => f v)); last first.
  by move=> v _; rewrite !colour_at_candidate.
by rewrite (big_iota 0 addn 548 f); vm_compute.
Qed.
