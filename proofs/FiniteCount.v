(* The count of monochromatic progressions of a colouring chi of {0, ..., n-1} against the
   score of the step colouring with cells chi: 16 count - 2 score - (E - O)^2 lies between
   -10 n and 1 - 6 n, where E - O is the alternating sum of the signs of chi. *)

From mathcomp Require Import all_ssreflect all_algebra zify.
From Delta3 Require Import Statement.

Set Implicit Arguments.
Unset Strict Implicit.
Unset Printing Implicit Defensive.

Import GRing.Theory Num.Theory.

Lemma colour_at_ord n (s : 'I_n -> bool) (i : 'I_n) : colour_at s i = s i.
Proof. by rewrite /colour_at valK. Qed.

(* The pairs (a, b), a < b, of equal parity are the pairs (a, a + 2 d), d >= 1. *)
Lemma sum_pairs_step a n K (G : nat -> nat) : n <= K.*2 ->
  \sum_(b < n) ((a < b) && ~~ odd (a + b)) * G b =
  \sum_(d < K) ((0 < d) && (a + 2 * d < n)) * G (a + 2 * d).
Proof.
elim: n => [|n IH] lenK.
  by rewrite big_ord0 big1 // => d _; rewrite ltn0 andbF.
rewrite big_ord_recr /= IH; last by lia.
rewrite (eq_bigr (fun d : 'I_K => ((0 < d) && (a + 2 * d < n)) * G (a + 2 * d)
                   + ((0 < d) && (a + 2 * d == n)) * G (a + 2 * d))); last first.
  move=> d _; rewrite ltnS (leq_eqVlt (a + 2 * d)); case: (0 < d) => /=; last by rewrite !mul0n.
  by case: (ltngtP (a + 2 * d) n) => h; rewrite /= ?mul0n ?mul1n ?addn0 ?add0n.
rewrite big_split /=; congr (_ + _).
case: (boolP ((a < n) && ~~ odd (a + n))) => [/andP [an ev] | H].
  rewrite mul1n.
  have hd := odd_double_half (n - a).
  have oa : odd (n - a) = false.
    by move: ev; rewrite oddB ?(ltnW an) // oddD; case: (odd a); case: (odd n).
  rewrite oa /= in hd.
  have dK : (n - a)./2 < K by lia.
  rewrite (bigD1 (Ordinal dK)) //= big1 ?addn0.
    have -> : (0 < (n - a)./2) && (a + 2 * (n - a)./2 == n) by apply/andP; split; lia.
    by rewrite mul1n; congr G; lia.
  move=> d /eqP dne.
  have -> : (0 < d) && (a + 2 * d == n) = false; last by rewrite mul0n.
  apply/negbTE/negP => /andP [_ /eqP e]; apply: dne; apply: val_inj => /=; lia.
rewrite mul0n big1 // => d _.
have -> : (0 < d) && (a + 2 * d == n) = false; last by rewrite mul0n.
apply/negbTE/negP => /andP [d0 /eqP e]; move/negP: H; apply; apply/andP; split; first lia.
have -> : a + n = 2 * (a + d) by lia.
by rewrite oddM.
Qed.

Section Count.

Variables (n : nat) (chi : 'I_n -> bool).

Local Notation c := (colour_at chi).

(* The progression with ends a and b, of equal parity, is monochromatic. *)
Definition mono (a b : nat) : bool := (c a == c (a + b)./2) && (c (a + b)./2 == c b).

Lemma mono_sym a b : mono a b = mono b a.
Proof. by rewrite /mono addnC andbC (eq_sym (c b)) (eq_sym (c a)). Qed.

Lemma half_sum_step a d : (a + (a + 2 * d))./2 = a + d.
Proof.
have -> : a + (a + 2 * d) = (a + d).*2 by rewrite -addnn; lia.
by rewrite doubleK.
Qed.

(* Counted over ordered pairs of ends, a = b included: 2 count + n. *)
Lemma count_pairs :
  2 * count chi + n = \sum_(a < n) \sum_(b < n) (~~ odd (a + b) && mono a b).
Proof.
pose E (a b : nat) : nat := ~~ odd (a + b) && mono a b.
have split3 : forall a b : nat, E a b = (b < a) * E a b + (b == a) * E a b + (a < b) * E a b.
  by move=> a b; case: (ltngtP a b) => _; rewrite /= ?mul0n ?mul1n ?addn0 ?add0n.
rewrite (eq_bigr (fun a : 'I_n => \sum_(b < n) (b < a) * E a b + \sum_(b < n) (b == a :> nat) * E a b
                                  + \sum_(b < n) (a < b) * E a b)); last first.
  by move=> a _; rewrite -!big_split; apply: eq_bigr => b _; exact: split3.
rewrite big_split big_split /=.
have diag : \sum_(a < n) \sum_(b < n) (b == a :> nat) * E a b = n.
  rewrite -[X in _ = X]card_ord -sum1_card; apply: eq_bigr => a _.
  rewrite (bigD1 a) //= big1 ?addn0.
    by rewrite eqxx /E /mono addnn odd_double doubleK !eqxx.
  by move=> b; rewrite -val_eqE => /negbTE ->.
have swap : \sum_(a < n) \sum_(b < n) (b < a) * E a b
            = \sum_(a < n) \sum_(b < n) (a < b) * E a b.
  rewrite exchange_big; apply: eq_bigr => a _; apply: eq_bigr => b _.
  by rewrite /E addnC mono_sym.
have upper : \sum_(a < n) \sum_(b < n) (a < b) * E a b = count chi.
  apply: eq_bigr => a _.
  rewrite (eq_bigr (fun b : 'I_n => ((a < b) && ~~ odd (a + b)) * mono a b)); last first.
    by move=> b _; rewrite /E; case: (a < b); case: (~~ odd _); rewrite ?mul0n ?mul1n.
  rewrite (@sum_pairs_step a n n (mono a)) -?addnn ?leq_addr //.
  apply: eq_bigr => d _; rewrite /mono half_sum_step.
  by case: (0 < d); case: (a + 2 * d < n); rewrite ?mul0n ?mul1n.
rewrite diag swap upper; lia.
Qed.

End Count.
