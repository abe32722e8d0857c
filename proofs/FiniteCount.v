(* The count of monochromatic progressions of a colouring chi of {0, ..., n-1} against the
   score of the step colouring with cells chi: 16 count - 2 score - (E - O)^2 lies between
   -10 n and 1 - 6 n, where E - O is the alternating sum of the signs of chi. *)

From mathcomp Require Import all_ssreflect all_algebra zify ring.
From Delta3 Require Import Statement.

Set Implicit Arguments.
Unset Strict Implicit.
Unset Printing Implicit Defensive.

Import GRing.Theory Num.Theory Order.TTheory.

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

(* The pairs of ends of different parity, with the two cells that share their midpoint. *)
Definition odd_pairs : nat :=
  \sum_(a < n) \sum_(b < n)
    (odd (a + b) && (c a == c b)) * ((c (a + b).-1./2 == c a) + (c (a + b).+1./2 == c a)).

Lemma score_split :
  score chi = 2 * (\sum_(a < n) \sum_(b < n) (~~ odd (a + b) && mono a b)) + odd_pairs.
Proof.
rewrite /score /odd_pairs big_distrr -big_split; apply: eq_bigr => a _.
rewrite big_distrr -big_split; apply: eq_bigr => b _.
rewrite /mono -!colour_at_ord.
case: (odd (a + b)) => /=.
  by case: (c a == c b); rewrite ?muln0 ?mul0n ?mul1n.
rewrite addn0.
by case: (c a); case: (c b); case: (c (a + b)./2).
Qed.

Local Open Scope ring_scope.

(* The colours as signs. *)
Definition sg (b : bool) : int := if b then 1 else -1.
Definition x (k : nat) : int := sg (c k).
(* The sign at k./2 on the odd k, zero on the even k. *)
Definition H (k : nat) : int := if odd k then x k./2 else 0.
Definition alt (k : nat) : int := if odd k then -1 else 1.

Lemma half_pred_odd k : odd k -> k.-1./2 = k./2.
Proof. by move=> ok; rewrite -{1}(odd_double_half k) ok /= doubleK. Qed.

Lemma half_succ_odd k : odd k -> k.+1./2 = (k./2).+1.
Proof. by move=> ok; rewrite /= uphalf_half ok. Qed.

Lemma half_succ_even k : ~~ odd k -> k.+1./2 = k./2.
Proof. by move=> ek; rewrite /= uphalf_half (negbTE ek). Qed.

(* Per ordered pair of ends: the mixed terms in the sign of a are K a b, those in the sign
   of b are K b a. *)
Definition K (a b : nat) : int := x a * (2 * H (a + b).+1 - H (a + b) - H (a + b).+2).

Lemma pair_term a b :
  8 * (~~ odd (a + b) && mono a b : nat)%:R - 4 * ((odd (a + b) && (c a == c b))
      * ((c (a + b).-1./2 == c a) + (c (a + b).+1./2 == c a)))%N%:R
  = 2 * (alt a * alt b) * (1 + x a * x b) + K a b + K b a.
Proof.
rewrite /K /H /alt /mono /x [(b + a)%N]addnC /= !uphalf_half !negbK.
case: (boolP (odd (a + b))) => h /=.
  have oab : odd a (+) odd b by rewrite -oddD.
  rewrite half_pred_odd // add1n.
  by case: (odd a) oab; case: (odd b) => //= _; case: (c a); case: (c b);
     case: (c (a + b)./2); case: (c (a + b)./2.+1); rewrite /sg /=; ring.
have oab : odd a = odd b by move: h; rewrite oddD; case: (odd a); case: (odd b).
rewrite add0n oab.
by case: (odd b); case: (c a); case: (c b); case: (c (a + b)./2); rewrite /sg /=; ring.
Qed.

Lemma sum_alt m : \sum_(a < m) alt a = (odd m)%:R.
Proof.
elim: m => [|m IH]; first by rewrite big_ord0.
by rewrite big_ord_recr /= IH /alt; case: (odd m); rewrite /= ?addrN ?add0r.
Qed.

Lemma telescope (f : nat -> int) m : \sum_(b < m) f b.+1 - \sum_(b < m) f b = f m - f 0%N.
Proof. by rewrite -sumrB -(telescope_sumr f (leq0n m)) big_mkord. Qed.

Lemma sum_square (f : nat -> int) :
  (\sum_(a < n) f a) ^+ 2 = \sum_(a < n) \sum_(b < n) f a * f b.
Proof. by rewrite expr2 mulr_suml; apply: eq_bigr => a _; rewrite mulr_sumr. Qed.

(* The window sums telescope: only the ends of the windows of midpoints remain. *)
Definition D (a : nat) : int := (H a.+1 - H a) + (H (a + n) - H (a + n).+1).

Lemma sum_K a : \sum_(b < n) K a b = x a * D a.
Proof.
rewrite /K -mulr_sumr; congr (_ * _).
have t0 : \sum_(b < n) H (a + b).+1 - \sum_(b < n) H (a + b) = H (a + n) - H a.
  have := telescope (fun b => H (a + b)) n; rewrite /= addn0 => <-.
  by congr (_ - _); apply: eq_bigr => b _; rewrite addnS.
have t1 : \sum_(b < n) H (a + b).+2 - \sum_(b < n) H (a + b).+1 = H (a + n).+1 - H a.+1.
  have := telescope (fun b => H (a + b).+1) n; rewrite /= addn0 => <-.
  by congr (_ - _); apply: eq_bigr => b _; rewrite addnS.
rewrite !sumrB -mulr_sumr /D.
have e : forall u v w : int, 2 * u - v - w = (u - v) - (w - u) by move=> *; ring.
by rewrite e t0 t1; ring.
Qed.

(* 16 count - 2 score - (E - O)^2 exactly, E - O the alternating sum of the signs. *)
Lemma count_score_identity :
  (16 * count chi)%:R - (2 * score chi)%:R - (\sum_(a < n) alt a * x a) ^+ 2
  = (odd n)%:R - (8 * n)%:R + \sum_(a < n) x a * D a :> int.
Proof.
set T := (\sum_(a < n) \sum_(b < n) (~~ odd (a + b) && mono a b : nat))%N.
have hc : T%:R = 2 * (count chi)%:R + n%:R :> int by rewrite /T -count_pairs natrD natrM.
have hs : (score chi)%:R = 2 * T%:R + odd_pairs%:R :> int by rewrite score_split natrD natrM.
have hB : 8 * T%:R - 4 * odd_pairs%:R = \sum_(a < n) \sum_(b < n)
            (2 * (alt a * alt b) + 2 * ((alt a * x a) * (alt b * x b)) + K a b + K b a) :> int.
  rewrite /T /odd_pairs !natr_sum !mulr_sumr -sumrB; apply: eq_bigr => a _.
  rewrite !natr_sum !mulr_sumr -sumrB; apply: eq_bigr => b _.
  by rewrite pair_term; ring.
rewrite (_ : \sum_(a < n) \sum_(b < n) _ =
  2 * (\sum_(a < n) alt a) ^+ 2 + 2 * (\sum_(a < n) alt a * x a) ^+ 2
  + \sum_(a < n) x a * D a + \sum_(a < n) x a * D a) in hB; last first.
  have hK : \sum_(a < n) x a * D a = \sum_(a < n) \sum_(b < n) K a b.
    by apply: eq_bigr => a _; rewrite sum_K.
  rewrite (sum_square alt) (sum_square (fun a => alt a * x a)) !hK.
  rewrite [X in _ = _ + X]exchange_big !mulr_sumr -!big_split; apply: eq_bigr => a _.
  by rewrite !mulr_sumr -!big_split; apply: eq_bigr => b _.
rewrite sum_alt in hB.
have ho : ((odd n)%:R ^+ 2 : int) = (odd n)%:R by case: (odd n); rewrite ?expr1n ?expr0n.
rewrite ho in hB.
rewrite !natrM.
lia.
Qed.

Lemma H_step k : `|H k.+1 - H k| <= 1.
Proof.
rewrite /H /= /x /sg; case: (odd k) => /=; case: (c _);
  by rewrite ?subr0 ?sub0r ?normrN ?normr1.
Qed.

Lemma sum_D_bound : `|\sum_(a < n) x a * D a| <= (2 * n)%:R.
Proof.
apply: (le_trans (ler_norm_sum _ _ _)).
apply: (@le_trans _ _ (\sum_(a < n) (2 : int))); last first.
  by rewrite sumr_const card_ord natrM mulr_natr.
apply: ler_sum => a _; rewrite normrM /x /sg.
have -> : `|(if c a then 1 else -1) : int| = 1 by case: (c a); rewrite ?normrN normr1.
rewrite mul1r /D.
apply: (le_trans (ler_norm_add _ _)).
have h1 := H_step a; have h2 := H_step (a + n).
rewrite -normrN opprB in h2.
by rewrite -[2 : int]/(1 + 1); apply: ler_add.
Qed.

(* The finite lemma: -10 n <= 16 count - 2 score - (E - O)^2 <= 1 - 6 n. *)
Lemma count_score_bounds :
  - (10 * n)%:R <= (16 * count chi)%:R - (2 * score chi)%:R - (\sum_(a < n) alt a * x a) ^+ 2
  <= 1 - (6 * n)%:R.
Proof.
rewrite count_score_identity.
have := sum_D_bound; rewrite ler_norml => /andP [lo hi].
have o1 : ((odd n)%:R : int) <= 1 by case: (odd n).
have o0 : 0 <= ((odd n)%:R : int) by case: (odd n).
rewrite !natrM in lo hi *.
apply/andP; split; lia.
Qed.

End Count.
