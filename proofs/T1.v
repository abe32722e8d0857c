(* The field of the refined candidate in closed form. On the grid of N = 548 k cells (k = 2 j
   even) the candidate's fine signs x are constant on blocks of k, so every window sum of x is
   affine inside a block: the prefix sum P(k w + r) = k P_X(w) + r X(w) for r <= k, P_X the
   prefix sums of the candidate's own signs X. The midpoint sum M_x(u) of the field is a
   difference of two sums of x over half-speed windows, affine in the fine position p inside a
   candidate cell. *)

From mathcomp Require Import all_ssreflect all_algebra zify.
From mathcomp Require Import ring.
From Delta3 Require Import Statement Value FiniteRefine StepsSigns StepsMidCount.

Set Implicit Arguments.
Unset Strict Implicit.
Unset Printing Implicit Defensive.

Import GRing.Theory Num.Theory.
Local Open Scope ring_scope.

(* The candidate's signs X and their prefix sums P_X(w) = X_0 + ... + X_(w-1). *)
Notation coarse_sign := Statement.sign_at.

Definition coarse_prefix (w : nat) : int := \sum_(v < w) coarse_sign v.

(* The sum over a half-speed window: sum_(b < z) (y_(b/2) + y_uphalf(b)), in prefix sums. *)
Definition half_sum (y : nat -> int) (z : nat) : int :=
  \sum_(b < z) (y b./2 + y (uphalf b)).

Lemma half_sum_eq (y : nat -> int) z :
  half_sum y z = 4%:R * (\sum_(a < z./2) y a) + (1 + 2 * odd z)%N%:R * y z./2 - y 0%N.
Proof.
rewrite /half_sum; elim: z => [|z IH]; first by rewrite big_ord0 /= big_ord0; ring.
rewrite big_ord_recr /= IH.
case: (boolP (odd z)) => oz /=.
  have -> : uphalf z = z./2.+1 by rewrite uphalf_half oz.
  rewrite big_ord_recr /=; ring.
have -> : uphalf z = z./2 by rewrite uphalf_half (negbTE oz).
ring.
Qed.

Lemma mid_sum_half N (y : nat -> int) u :
  mid_sum N y u = half_sum y (u + N) - half_sum y u.
Proof. by rewrite /half_sum big_split_ord /= addrC addKr. Qed.

(* The sum of y over the window [hi - N, hi) of the cells below N. *)
Definition window_sum N (y : nat -> int) (hi : nat) : int :=
  \sum_(a < N) y a * ((hi - N <= a < hi)%N)%:R.

Lemma window_sum_prefix N (y : nat -> int) hi : (hi <= 2 * N)%N ->
  window_sum N y hi = \sum_(a < minn hi N) y a - \sum_(a < hi - N) y a.
Proof.
move=> hN.
have h1 : (minn hi N <= N)%N by rewrite geq_minr.
have h2 : (hi - N <= N)%N by lia.
rewrite (big_ord_widen N y h1) (big_ord_widen N y h2) !(big_mkcond (fun a : 'I_N => (a < _)%N)).
rewrite /window_sum -sumrB; apply: eq_bigr => a _.
have [c1|c1] := boolP (a < minn hi N)%N; have [c2|c2] := boolP (a < hi - N)%N;
  rewrite ?c1 ?c2 /=.
- rewrite (_ : (hi - N <= a < hi)%N = false) ?mulr0 ?subrr //.
  by apply/negbTE/negP => /andP [p q]; lia.
- rewrite (_ : (hi - N <= a < hi)%N = true) ?mulr1 ?subr0 //.
  by apply/andP; split; lia.
- by exfalso; lia.
- rewrite (_ : (hi - N <= a < hi)%N = false) ?mulr0 ?subrr //.
  by apply/negbTE/negP => /andP [p q]; have := ltn_ord a; lia.
Qed.

(* The midpoint weight K_y(u): twice the window ending at 2u + 1, once each the windows ending
   at 2u + 2 and at 2u. *)
Lemma mid_weight_windows N (y : nat -> int) u :
  mid_weight N y u
  = 2%:R * window_sum N y (2 * u).+1 + window_sum N y (2 * u).+2 + window_sum N y (2 * u).
Proof.
rewrite mid_weight_count /window_sum mulr_sumr -!big_split /=; apply: eq_bigr => a _.
rewrite mid_count_eq natrD.
Show.
Set Printing All.
Show.
Abort.
