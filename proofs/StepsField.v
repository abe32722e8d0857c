(* The field of the refined candidate in closed form. On the grid of N = 548 k cells (k = 2 j
   even) the candidate's fine signs x are constant on blocks of k, so every window sum of x is
   affine inside a block: the prefix sum P(k w + r) = k P_X(w) + r X(w) for r <= k, P_X the
   prefix sums of the candidate's own signs X. The field phi = -2 (K_x + M_x + 2 sum x) has
   sum x = 0; the midpoint sum M_x(u) is a difference of two sums of x over half-speed
   windows, affine in the fine position p inside a candidate cell; the midpoint weight K_x(u)
   is a sum of windows of N fine cells ending near 2u, affine in p on each half of a candidate
   cell. So on each half, x phi is k times an offset plus (2q + 1) times a slope (field_block). *)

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
rewrite mid_count_eq.
have split3 (b1 b2 b3 : bool) : (2 * b1 + b2 + b3)%N%:R = 2%:R * b1%:R + b2%:R + b3%:R :> int.
  by case: b1; case: b2; case: b3.
rewrite split3.
have -> : ((a <= 2 * u < a + N)%N) = (((2 * u).+1 - N <= a < (2 * u).+1)%N).
  by apply/idP/idP => /andP [h1 h2]; apply/andP; split; lia.
have -> : ((a <= (2 * u).+1 < a + N)%N) = (((2 * u).+2 - N <= a < (2 * u).+2)%N).
  by apply/idP/idP => /andP [h1 h2]; apply/andP; split; lia.
have -> : ((a < 2 * u <= a + N)%N) = ((2 * u - N <= a < 2 * u)%N).
  by apply/idP/idP => /andP [h1 h2]; apply/andP; split; lia.
ring.
Qed.

(* The signs and prefix sums of the candidate on the doubled range 0, ..., 1095: a window of N
   fine cells ending in the second copy sums to minus the prefix up to its start, the whole
   candidate summing to 0. *)
Lemma coarse_prefix_total : coarse_prefix 548 = 0.
Proof. rewrite /coarse_prefix big_iota; vm_compute; reflexivity. Qed.

Definition shifted_prefix (w : nat) : int :=
  if (w < 548)%N then coarse_prefix w else - coarse_prefix (w - 548).

Definition shifted_sign (w : nat) : int :=
  if (w < 548)%N then coarse_sign w else - coarse_sign (w - 548).

(* The field times the sign on half h of candidate cell v, at the fine cell q of that half:
   k * field_offset v h + (2 q + 1) * field_slope v h (k the fine cells per candidate cell). *)
Definition field_offset (v h : nat) : int :=
  - 2%:R * coarse_sign v *
    (4%:R * shifted_prefix (2 * v + h)
     + 4%:R * (coarse_prefix (v./2 + 274) - coarse_prefix v./2)
     + (2 * odd v + h)%N%:R * (coarse_sign (v./2 + 274) - coarse_sign v./2)).

Definition field_slope (v h : nat) : int :=
  - 2%:R * coarse_sign v *
    (4%:R * shifted_sign (2 * v + h) + coarse_sign (v./2 + 274) - coarse_sign v./2).

Section Refined.

Variable j : nat.
Variable j0 : (0 < j)%N.

Local Notation k := (2 * j)%N.
Local Notation ck := (refinement k candidate).
Local Notation x := (sign_at ck).

Lemma k0 : (0 < k)%N.
Proof. by rewrite muln_gt0. Qed.

Lemma fine_sign v p : (p < k)%N -> x (k * v + p)%N = coarse_sign v.
Proof.
move=> pk; rewrite /sign_at (colour_refine _ k0) /Statement.sign_at -colour_at_candidate.
by rewrite mulnC divnMDl ?k0 // divn_small ?addn0.
Qed.

Lemma prefix_block w r : (r <= k)%N ->
  \sum_(a < k * w + r) x a = k%:R * coarse_prefix w + r%:R * coarse_sign w.
Proof.
move=> rk; rewrite big_split_ord /= sum_blocks_int /coarse_prefix mulr_sumr.
congr (_ + _).
  apply: eq_bigr => v _; rewrite (eq_bigr (fun _ => coarse_sign v)).
    by rewrite sumr_const card_ord mulr_natl.
  by move=> p _; apply: fine_sign.
rewrite (eq_bigr (fun _ => coarse_sign w)).
  by rewrite sumr_const card_ord mulr_natl.
by move=> p _; apply: fine_sign; apply: leq_trans (ltn_ord p) rk.
Qed.

(* The half-speed window up to fine cell k v + p lands in candidate cell v / 2. *)
Lemma half_sum_block v p : (p < k)%N ->
  half_sum x (k * v + p) =
    4%:R * k%:R * coarse_prefix v./2
    + (2 * k * odd v + 2 * p + 1)%N%:R * coarse_sign v./2 - x 0%N.
Proof.
move=> pk; rewrite half_sum_eq.
have hv := odd_double_half v; have hp := odd_double_half p.
have hz := odd_double_half (k * v + p).
have oz : odd (k * v + p) = odd p by rewrite oddD !oddM /=.
rewrite oz in hz *.
set r := (j * odd v + p./2)%N.
have zE : (k * v + p)./2 = (k * v./2 + r)%N.
  rewrite /r; move: hv hp hz; case: (odd v); case: (odd p) => /=; rewrite -!muln2; lia.
have rk : (r < k)%N by rewrite /r; move: hp; case: (odd v); case: (odd p) => /=; rewrite -!muln2; lia.
rewrite zE.
rewrite prefix_block; last by apply: ltnW.
rewrite fine_sign; last by [].

have -> : (2 * k * odd v + 2 * p + 1)%N = (4 * r + (1 + 2 * odd p))%N.
  by rewrite /r; move: hp; case: (odd v); case: (odd p) => /=; rewrite -!muln2; lia.
rewrite !natrD !natrM; ring.
Qed.

(* The midpoint sum of the refined candidate at fine cell k v + p: affine in p. *)
Lemma mid_sum_block v p : (p < k)%N ->
  mid_sum (k * 548) x (k * v + p) =
    4%:R * k%:R * (coarse_prefix (v./2 + 274) - coarse_prefix v./2)
    + (2 * k * odd v + 2 * p + 1)%N%:R * (coarse_sign (v./2 + 274) - coarse_sign v./2).
Proof.
move=> pk; rewrite mid_sum_half.
have -> : (k * v + p + k * 548 = k * (v + 548) + p)%N by rewrite mulnDr addnAC.
rewrite !half_sum_block; [|exact: pk|exact: pk].
have -> : (v + 548)./2 = (v./2 + 274)%N.
  by have := odd_double_half v; have := odd_double_half (v + 548); rewrite oddD /=; lia.
rewrite oddD /= addbF; ring.
Qed.

Lemma window_block w r : (r <= k)%N -> (w < 1096)%N ->
  window_sum (k * 548) x (k * w + r) = k%:R * shifted_prefix w + r%:R * shifted_sign w.
Proof.
move=> rk w1096.
have kw : (k * w <= k * 1095)%N by rewrite leq_mul2l; apply/orP; right; lia.
rewrite window_sum_prefix; last by lia.
rewrite /shifted_prefix /shifted_sign; case: ltnP => w548.
  have kw' : (k * w <= k * 547)%N by rewrite leq_mul2l; apply/orP; right; lia.
  have -> : minn (k * w + r) (k * 548) = (k * w + r)%N by apply/minn_idPl; lia.
  have -> : (k * w + r - k * 548 = 0)%N by lia.
  by rewrite big_ord0 subr0 prefix_block.
have kw' : (k * 548 <= k * w)%N by rewrite leq_mul2l; apply/orP; right; lia.
have -> : minn (k * w + r) (k * 548) = (k * 548 + 0)%N by rewrite addn0; apply/minn_idPr; lia.
have -> : (k * w + r - k * 548 = k * (w - 548) + r)%N by rewrite mulnBr; lia.
rewrite !prefix_block // coarse_prefix_total; ring.
Qed.

Lemma sum_fine_signs : \sum_(a < k * 548) x a = 0.
Proof.
have := prefix_block 548 (leq0n k); rewrite addn0 => ->.
by rewrite coarse_prefix_total mulr0 mul0r addr0.
Qed.

(* The midpoint weight at the fine cell q of half h of candidate cell v. *)
Lemma mid_weight_block v h q : (h <= 1)%N -> (q < j)%N -> (v < 548)%N ->
  mid_weight (k * 548) x (k * v + j * h + q)
  = 4%:R * (k%:R * shifted_prefix (2 * v + h) + (2 * q + 1)%N%:R * shifted_sign (2 * v + h)).
Proof.
move=> h1 qj v548.
have wlt : (2 * v + h < 1096)%N by lia.
have e r : ((2 * (k * v + j * h + q)) + r = k * (2 * v + h) + (2 * q + r))%N.
  by apply/eqP; rewrite -(eqr_nat [numDomainType of int]) !(natrD, natrM); apply/eqP; ring.
rewrite mid_weight_windows.
have e0 : (2 * (k * v + j * h + q) = k * (2 * v + h) + 2 * q)%N.
  by rewrite -[LHS]addn0 e addn0.
rewrite -[(2 * _).+2]addn2 -[(2 * _).+1]addn1 !e e0.
rewrite !window_block; first (by rewrite !natrD ?natrM; ring); lia.
Qed.

(* The sign times the field at the fine cell q of half h of candidate cell v. *)
Theorem field_block v h q : (h <= 1)%N -> (q < j)%N -> (v < 548)%N ->
  x (k * v + j * h + q)%N * grid_field (k * 548) x (k * v + j * h + q)
  = k%:R * field_offset v h + (2 * q + 1)%N%:R * field_slope v h.
Proof.
move=> h1 qj v548.
have pk : (j * h + q < k)%N by case: h h1 => [|[|h]] //= _; lia.
rewrite /grid_field sum_fine_signs mulr0 addr0 mid_weight_block //.
rewrite -addnA mid_sum_block // fine_sign //.
have -> : (2 * k * odd v + 2 * (j * h + q) + 1 = k * (2 * odd v + h) + (2 * q + 1))%N.
  by apply/eqP; rewrite -(eqr_nat [numDomainType of int]) !(natrD, natrM); apply/eqP; ring.
rewrite /field_offset /field_slope !(natrD, natrM); ring.
Qed.

End Refined.
