(* Colourings with few colour changes: the changes seen through disjoint windows, and the
   alternating sum E - O of a colouring with C changes, at most C + 1 in absolute value. *)

From mathcomp Require Import all_ssreflect all_algebra zify.
From Delta3 Require Import Statement FiniteCount.

Set Implicit Arguments.
Unset Strict Implicit.
Unset Printing Implicit Defensive.

Import GRing.Theory Num.Theory Order.TTheory.

(* Some v in [x, y) has f v != f (v + 1). *)
Definition has_change (f : nat -> bool) (x y : nat) : bool :=
  [exists v : 'I_y, (x <= v) && (f v != f v.+1)].

Lemma const_window f x y : ~~ has_change f x y -> forall w, x <= w <= y -> f w = f x.
Proof.
move=> nc; elim=> [|w IH] /andP [xw wy]; first by move: xw; rewrite leqn0 => /eqP ->.
case: (ltngtP x w.+1) => [xw1 | //| -> //]; last by lia.
rewrite -(IH _); last by apply/andP; split; lia.
apply/eqP; rewrite eq_sym; apply: contraNT nc => ch.
by apply/existsP; exists (Ordinal wy); rewrite /= ch andbT; lia.
Qed.

Lemma windows_disjoint (lo hi : nat -> nat) v n :
  (forall a, lo a <= hi a <= lo a.+1) ->
  \sum_(a < n) ((lo a <= v) && (v < hi a)) <= (v < lo n).
Proof.
move=> mono; elim: n => [|n IH]; first by rewrite big_ord0.
rewrite big_ord_recr /=.
have := mono n; case/andP => l1 l2.
case: (boolP ((lo n <= v) && (v < hi n))) => [/andP [lv vh] | _].
  have s0 : \sum_(a < n) ((lo a <= v) && (v < hi a)) = 0.
    by apply/eqP; rewrite -leqn0; apply: (leq_trans IH); rewrite ltnNge lv.
  by rewrite s0 (leq_trans vh l2).
rewrite addn0; apply: (leq_trans IH).
by case: (ltnP v (lo n)) => vl //; rewrite (leq_trans vl (leq_trans l1 l2)).
Qed.

(* Disjoint windows see at most as many changes as there are. *)
Lemma windows_changes (f : nat -> bool) (lo hi : nat -> nat) n L :
  (forall a, lo a <= hi a <= lo a.+1) -> (forall a, a < n -> hi a <= L) ->
  \sum_(a < n) has_change f (lo a) (hi a) <= \sum_(v < L) (f v != f v.+1).
Proof.
move=> mono hL.
apply: (@leq_trans (\sum_(a < n) \sum_(v < L) ((lo a <= v) && (v < hi a)) * (f v != f v.+1))).
  apply: leq_sum => a _; case: (boolP (has_change _ _ _)) => //= /existsP [v /andP [lv ch]].
  have vL : v < L by apply: (leq_trans (ltn_ord v)); apply: hL.
  rewrite (bigD1 (Ordinal vL)) //= lv ltn_ord ch /=; lia.
rewrite exchange_big /=; apply: leq_sum => v _.
rewrite -big_distrl /=.
apply: (leq_trans (leq_mul (windows_disjoint v n mono) (leqnn _))).
by case: (v < lo n); rewrite ?mul1n ?mul0n.
Qed.

Section Alternating.

Local Open Scope ring_scope.

Variable g : nat -> bool.

Local Notation y a := (sg (g a)).

Definition alt_sum (m : nat) : int := \sum_(a < m) alt a * y a.
Definition changes_even (m : nat) : nat := (\sum_(a < m.-1) (~~ odd a && (g a != g a.+1)))%N.
Definition changes_odd (m : nat) : nat := (\sum_(a < m.-1) (odd a && (g a != g a.+1)))%N.

(* Away from the changes at even a, the alternating sum is 0 or the last sign. *)
Lemma alt_sum_even m : `|alt_sum m - (odd m)%:R * y m.-1| <= 2 * (changes_even m)%:R.
Proof.
rewrite /alt_sum /changes_even.
elim: m => [|[|k] IH]; first by rewrite big_ord0 /= mul0r subr0 normr0 big_ord0.
  by rewrite big_ord_recr big_ord0 /= /alt /= add0r mul1r subrr normr0 big_ord0.
rewrite big_ord_recr [in X in _ <= X]big_ord_recr /= natrD mulrDr.
move: IH; rewrite !ler_norml /alt /= !negbK.
case: (odd k) => /=; rewrite ?mul0r ?mul1r ?subr0 ?addr0 ?muln0 ?mul1n.
  lia.
case: (g k); case: (g k.+1); rewrite /sg /= ?mulr0 ?addr0; lia.
Qed.

(* Away from the changes at odd a, the alternating sum is 0 or y 0 minus the last sign. *)
Lemma alt_sum_odd m : `|alt_sum m + (~~ odd m)%:R * y m.-1 - y 0%N| <= 2 * (changes_odd m)%:R.
Proof.
rewrite /alt_sum /changes_odd.
elim: m => [|[|k] IH]; first by rewrite big_ord0 /= add0r mul1r subrr normr0 big_ord0.
  by rewrite big_ord_recr big_ord0 /= /alt /= add0r mul0r addr0 mul1r subrr normr0 big_ord0.
rewrite big_ord_recr [in X in _ <= X]big_ord_recr /= natrD mulrDr.
move: IH; rewrite !ler_norml /alt /=.
case: (odd k) => /=; rewrite ?mul0r ?mul1r ?subr0 ?addr0 ?muln0 ?mul1n.
  case: (g k); case: (g k.+1); rewrite /sg /= ?mulr0 ?mulr1 ?addr0; lia.
lia.
Qed.

(* A colouring of {0, ..., m-1} with C changes has |E - O| <= C + 1. *)
Lemma alt_sum_changes m :
  `|alt_sum m| <= (\sum_(a < m.-1) (g a != g a.+1))%N%:R + 1.
Proof.
have e := alt_sum_even m; have o := alt_sum_odd m.
have split : (\sum_(a < m.-1) (g a != g a.+1) = changes_even m + changes_odd m)%N.
  rewrite /changes_even /changes_odd -big_split; apply: eq_bigr => a _.
  by case: (odd a); case: (g a != g a.+1).
rewrite split natrD.
move: e o; rewrite !ler_norml.
have y1 : forall a, y a = 1 \/ y a = -1 by move=> a; rewrite /sg; case: (g a); [left | right].
case: (y1 m.-1) => ->; case: (y1 0%N) => ->; case: (odd m); rewrite /= ?mul1r ?mul0r;
  lia.
Qed.

End Alternating.
