(* Refining a step colouring: each of its N cells cut into k equal cells. The density M is
   unchanged, so the score grows by the factor k^2. *)

From mathcomp Require Import all_ssreflect all_algebra zify.
From Delta3 Require Import Statement FiniteCount.

Set Implicit Arguments.
Unset Strict Implicit.
Unset Printing Implicit Defensive.

Definition refinement (k N : nat) (s : 'I_N -> bool) : 'I_(k * N) -> bool :=
  fun i => colour_at s (i %/ k).
Arguments refinement k {N} s.

(* The score with the two midpoint cells of a pair written alike for both parities:
   cells t./2 and uphalf t of the sum t = a + b. *)
Definition W (N : nat) (s : 'I_N -> bool) (col : bool) (t : nat) : nat :=
  (colour_at s t./2 == col) + (colour_at s (uphalf t) == col).

Lemma score_W N (s : 'I_N -> bool) :
  score s = \sum_(a < N) \sum_(b < N) (s a == s b) * W s (s a) (a + b).
Proof.
apply: eq_bigr => a _; apply: eq_bigr => b _.
case: (s a == s b); rewrite ?mul0n ?mul1n // /W.
case: (boolP (odd (a + b))) => h.
  by rewrite half_pred_odd.
by rewrite uphalf_half (negbTE h) add0n mul2n -addnn.
Qed.

(* Cutting the index range k N into N blocks of k. *)
Lemma big_blocks (R : Type) (idx : R) (op : Monoid.law idx) k N (F : nat -> R) :
  \big[op/idx]_(i < k * N) F i = \big[op/idx]_(a < N) \big[op/idx]_(p < k) F (k * a + p).
Proof.
elim: N => [|N IH]; first by rewrite muln0 !big_ord0.
rewrite mulnSr big_split_ord /= IH big_ord_recr /=.
by congr (op _ _); apply: eq_bigr => p _.
Qed.

Lemma sum_blocks k N (F : nat -> nat) :
  \sum_(i < k * N) F i = \sum_(a < N) \sum_(p < k) F (k * a + p).
Proof. exact: big_blocks. Qed.

Lemma sum_blocks_int k N (F : nat -> int) :
  (\sum_(i < k * N) F i = \sum_(a < N) \sum_(p < k) F (k * a + p)%N)%R.
Proof. exact: big_blocks. Qed.


Section Refine.

Variables (k N : nat) (s : 'I_N -> bool).
Variable k0 : 0 < k.

Local Notation r := (refinement k s).

Lemma colour_refine i : colour_at r i = colour_at s (i %/ k).
Proof.
rewrite /colour_at; case: insubP => [j ij vj | ij] /=.
  by rewrite /refinement vj.
case: insubP => [a _ va | //]; exfalso; move/negP: ij; apply.
by rewrite mulnC -ltn_divLR // -va ltn_ord.
Qed.

Lemma colour_refine_block i a : a * k <= i < a * k + k -> colour_at r i = colour_at s a.
Proof.
move=> /andP [lo hi]; rewrite colour_refine.
have -> : i = a * k + (i - a * k) by lia.
by rewrite divnMDl // divn_small ?addn0 //; lia.
Qed.

(* The two midpoint cells of the fine pair (k a + p, k b + q), m = a + b, in coarse cells. *)
Lemma W_block col m p q : p < k -> q < k ->
  W r col (k * m + p + q)
  = (colour_at s (m./2 + (odd m && (k <= p + q))) == col)
    + (colour_at s (m./2 + (odd m && (k <= (p + q).+1))) == col).
Proof.
move=> pk qk; rewrite /W.
have hm := odd_double_half m.
have hy := odd_double_half (k * m + p + q).
have hu := uphalf_half (k * m + p + q).
move: hm hy hu; set h := m./2; set y := (k * m + p + q)./2; set u := uphalf _.
case: (odd m) => /= hm hy hu; rewrite -hm in hy *;
congr (_ + _); congr (_ == _); apply: colour_refine_block;
case: (odd _) hy hu => /= hy hu; lia.
Qed.

Lemma sum_const2 (C : nat) : \sum_(p < k) \sum_(q < k) C = k ^ 2 * C.
Proof.
rewrite (eq_bigr (fun _ => k * C)); last by move=> p _; rewrite big_const_ord iter_addn_0 mulnC.
by rewrite big_const_ord iter_addn_0 mulnC mulnA.
Qed.

(* Over the k^2 fine pairs of a coarse pair, the midpoints fall in the coarse midpoint cells
   exactly k^2 times each. *)
Lemma sum_block col m :
  \sum_(p < k) \sum_(q < k) W r col (k * m + p + q) = k ^ 2 * W s col m.
Proof.
rewrite (eq_bigr (fun p : 'I_k => \sum_(q < k)
   ((colour_at s (m./2 + (odd m && (k <= p + q))) == col)
    + (colour_at s (m./2 + (odd m && (k <= (p + q).+1))) == col)))); last first.
  by move=> p _; apply: eq_bigr => q _; apply: W_block.
rewrite /W uphalf_half.
case: (odd m) => /=; last by rewrite !addn0 add0n sum_const2.
pose f (b : bool) : nat := colour_at s (m./2 + b) == col.
have e1 : \sum_(p < k) \sum_(q < k) f (k <= p + q)
          = \sum_(p < k) \sum_(q < k) f (~~ (k <= (p + q).+1)).
  rewrite (reindex_inj rev_ord_inj); apply: eq_bigr => p _.
  rewrite (reindex_inj rev_ord_inj); apply: eq_bigr => q _; congr f.
  have := ltn_ord p; have := ltn_ord q; rewrite /=.
  by case: (leqP k _); case: (leqP k _) => //=; lia.
rewrite (eq_bigr (fun p : 'I_k => \sum_(q < k) f (k <= p + q) + \sum_(q < k) f (k <= (p + q).+1)));
  last by move=> p _; rewrite -big_split.
rewrite big_split /= e1 -big_split /=.
rewrite (eq_bigr (fun p : 'I_k => \sum_(q < k) (f false + f true))); last first.
  by move=> p _; rewrite -big_split; apply: eq_bigr => q _; case: (k <= _); rewrite // addnC.
by rewrite sum_const2 /f addn0 add1n addn1.
Qed.

End Refine.

Lemma div_block k a p : p < k -> (k * a + p) %/ k = a.
Proof. by move=> pk; rewrite mulnC divnMDl ?divn_small ?addn0 //; apply: leq_ltn_trans pk. Qed.

(* Refining every cell into k cells multiplies the score by k^2 (M is unchanged). *)
Theorem score_refinement k N (s : 'I_N -> bool) :
  0 < k -> score (refinement k s) = k ^ 2 * score s.
Proof.
move=> k0; rewrite score_W (score_W s) big_distrr.
pose cs := colour_at s.
transitivity (\sum_(a < N) \sum_(p < k) \sum_(j < k * N)
  (cs ((k * a + p) %/ k) == cs (j %/ k)) * W (refinement k s) (cs ((k * a + p) %/ k)) (k * a + p + j)).
  exact: (sum_blocks k N (fun i => \sum_(j < k * N)
    (cs (i %/ k) == cs (j %/ k)) * W (refinement k s) (cs (i %/ k)) (i + j))).
apply: eq_bigr => a _.
rewrite (eq_bigr (fun p : 'I_k => \sum_(b < N) \sum_(q < k)
  (s a == s b) * W (refinement k s) (s a) (k * (a + b) + p + q))); last first.
  move=> p _; rewrite div_block // /cs colour_at_ord.
  rewrite (sum_blocks k N (fun j => (s a == colour_at s (j %/ k))
                                    * W (refinement k s) (s a) (k * a + p + j))).
  apply: eq_bigr => b _; apply: eq_bigr => q _.
  by rewrite div_block // colour_at_ord; congr (_ * W _ _ _); lia.
rewrite exchange_big [RHS]big_distrr /=; apply: eq_bigr => b _.
rewrite (eq_bigr (fun p : 'I_k => (s a == s b) * \sum_(q < k)
  W (refinement k s) (s a) (k * (a + b) + p + q))); last by move=> p _; rewrite big_distrr.
by rewrite -big_distrr /= sum_block // mulnCA.
Qed.
