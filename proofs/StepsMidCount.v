(* How often a cell u is a midpoint cell of a pair (a, b) with a given first cell a, b ranging
   over the N cells: twice for a + b = 2u, once for a + b = 2u + 1 and once for a + b = 2u - 1.
   This turns the midpoint weight K_x(u) into a sum over the cells a with these counts. *)

From mathcomp Require Import all_ssreflect all_algebra zify.
From mathcomp Require Import ring.
From Delta3 Require Import Statement StepsSigns.

Set Implicit Arguments.
Unset Strict Implicit.
Unset Printing Implicit Defensive.

Import GRing.Theory Num.Theory.

Definition mid_count (N a u : nat) : nat :=
  \sum_(b < N) (((a + b)./2 == u) + (uphalf (a + b) == u)).

(* Exactly one b < N, or none, has a + b = c. *)
Lemma sum_hit N a c : \sum_(b < N) (a + b == c) = (a <= c < a + N).
Proof.
elim: N => [|N IH]; first by rewrite big_ord0; lia.
rewrite big_ord_recr /= IH.
by case: (leqP a c) => ac; case: (ltnP c (a + N)) => cN; case: eqP => e /=; lia.
Qed.

Lemma mid_hits m u :
  (m./2 == u) + (uphalf m == u) = 2 * (m == 2 * u) + (m == (2 * u).+1) + (m.+1 == 2 * u).
Proof.
have hm := odd_double_half m; rewrite uphalf_half.
move: hm; set h := m./2; case: (odd m) => /= hm; rewrite -hm.
  by case: (eqVneq h u) => [->|ne]; case: (eqVneq h.+1 u) => e; lia.
by case: (eqVneq h u) => [->|ne]; lia.
Qed.

Lemma mid_count_eq N a u :
  mid_count N a u
  = 2 * (a <= 2 * u < a + N) + (a <= (2 * u).+1 < a + N) + (a < 2 * u <= a + N).
Proof.
rewrite /mid_count (eq_bigr (fun b : 'I_N =>
  2 * (a + b == 2 * u) + (a + b == (2 * u).+1) + (a + (b.+1) == 2 * u))); last first.
  by move=> b _; rewrite mid_hits addnS.
rewrite !big_split /= big1_eq.
have -> : \sum_(b < N) (a + b.+1 == 2 * u) = \sum_(b < N) (a.+1 + b == 2 * u).
  by apply: eq_bigr => b _; rewrite addnS addSn.
rewrite !sum_hit addn0 addSn ltnS.
by case: (a <= 2 * u < a + N); rewrite /= ?addn0.
Qed.

Lemma mid_weight_count N (x : nat -> int) u :
  mid_weight N x u = (\sum_(a < N) x a * (mid_count N a u)%:R)%R.
Proof.
apply: eq_bigr => a _; rewrite /mid_count natr_sum mulr_sumr; apply: eq_bigr => b _.
by rewrite natrD.
Qed.
