(* Continuity of the score, in finite form: changing d of the G cells of a step colouring
   moves the score by at most 8 G d (|M(f) - M(f')| <= 2 ||f - f'||_1). *)

From mathcomp Require Import all_ssreflect all_algebra zify.
From Delta3 Require Import Statement FiniteCount FiniteRefine.

Set Implicit Arguments.
Unset Strict Implicit.
Unset Printing Implicit Defensive.

Lemma sum_widen (f : nat -> nat) m n : m <= n -> \sum_(i < m) f i <= \sum_(i < n) f i.
Proof.
move=> mn; rewrite -(subnKC mn) big_split_ord /=.
exact: leq_addr.
Qed.

Lemma sum_zero_beyond (f : nat -> nat) G M : G <= M -> (forall i, G <= i -> f i = 0) ->
  \sum_(i < M) f i = \sum_(i < G) f i.
Proof.
move=> GM f0; rewrite -(subnKC GM) big_split_ord /= [X in _ + X]big1 ?addn0 // => i _.
by apply: f0; apply: leq_addr.
Qed.

Lemma sum_halves (f : nat -> nat) M : \sum_(t < M.*2) f t./2 = 2 * \sum_(i < M) f i.
Proof.
elim: M => [|M IH]; first by rewrite !big_ord0.
by rewrite doubleS !big_ord_recr /= IH uphalf_double doubleK mulnDr -addnA addnn -mul2n.
Qed.

(* The midpoint cell (c + b)/2 sweeps each cell at most twice as b runs over G cells. *)
Lemma half_window (f : nat -> nat) G c : (forall i, G <= i -> f i = 0) ->
  \sum_(b < G) f (c + b)./2 <= 2 * \sum_(i < G) f i.
Proof.
move=> f0.
apply: (@leq_trans (\sum_(t < c + G) f t./2)).
  by rewrite big_split_ord /=; apply: leq_addl.
apply: (@leq_trans (\sum_(t < (c + G).*2) f t./2)).
  by apply: (sum_widen (fun t => f t./2)); rewrite -addnn leq_addr.
by rewrite sum_halves (sum_zero_beyond (leq_addl c G) f0).
Qed.

Section Lipschitz.

Variables (G : nat) (s t : 'I_G -> bool).

Local Notation D i := (colour_at s i != colour_at t i : nat).

Lemma D_beyond i : G <= i -> D i = 0.
Proof. by move=> Gi; rewrite /colour_at insubN ?eqxx // -leqNgt. Qed.

Lemma term_bound (a b : 'I_G) :
  (t a == t b) * W t (t a) (a + b)
  <= (s a == s b) * W s (s a) (a + b) + 2 * D a + 2 * D b + D (a + b)./2 + D (uphalf (a + b)).
Proof.
rewrite -!(colour_at_ord s) -!(colour_at_ord t) /W.
case: (colour_at s a =P colour_at t a) => [ea | _]; last first.
  by case: (_ == _); case: (_ == _); case: (_ == _); rewrite /=; lia.
case: (colour_at s b =P colour_at t b) => [eb | _]; last first.
  by case: (_ == _); case: (_ == _); case: (_ == _); rewrite /=; lia.
rewrite -ea -eb /= !muln0 !addn0.
case: (colour_at s a == colour_at s b); rewrite ?mul0n ?mul1n //.
by case: (colour_at s (a + b)./2); case: (colour_at t (a + b)./2);
   case: (colour_at s (uphalf (a + b))); case: (colour_at t (uphalf (a + b)));
   case: (colour_at s a); rewrite /=; lia.
Qed.

Theorem score_lipschitz : score t <= score s + 8 * G * \sum_(i < G) D i.
Proof.
rewrite !score_W.
apply: (@leq_trans (\sum_(a < G) \sum_(b < G)
  ((s a == s b) * W s (s a) (a + b) + 2 * D a + 2 * D b + D (a + b)./2 + D (uphalf (a + b))))).
  by apply: leq_sum => a _; apply: leq_sum => b _; apply: term_bound.
set d := \sum_(i < G) D i.
have row : forall a : 'I_G, \sum_(b < G)
  ((s a == s b) * W s (s a) (a + b) + 2 * D a + 2 * D b + D (a + b)./2 + D (uphalf (a + b)))
  <= \sum_(b < G) (s a == s b) * W s (s a) (a + b) + 2 * G * D a + 2 * d + 2 * d + 2 * d.
  move=> a; rewrite big_split /= big_split /= big_split /= big_split /=.
  have h1 : \sum_(b < G) 2 * D a = 2 * G * D a.
    by rewrite big_const_ord iter_addn_0; lia.
  have h2 : \sum_(b < G) 2 * D b = 2 * d by rewrite -big_distrr.
  have h3 : \sum_(b < G) D (a + b)./2 <= 2 * d.
    by apply: (half_window (f := fun i => D i)) => i; apply: D_beyond.
  have h4 : \sum_(b < G) D (uphalf (a + b)) <= 2 * d.
    rewrite (eq_bigr (fun b : 'I_G => D (a.+1 + b)./2)); last by move=> b _; rewrite addSn.
    by apply: (half_window (f := fun i => D i)) => i; apply: D_beyond.
  rewrite h1 h2 -!addnA !leq_add2l; apply: (leq_trans (leq_add h3 h4)); lia.
apply: (@leq_trans (\sum_(a < G) (\sum_(b < G) (s a == s b) * W s (s a) (a + b)
                                    + 2 * G * D a + 2 * d + 2 * d + 2 * d))).
  by apply: leq_sum => a _; apply: row.
rewrite big_split /= big_split /= big_split /= big_split /= -big_distrr /= -/d.
rewrite !big_const_ord !iter_addn_0.
rewrite -!addnA leq_add2l; lia.
Qed.

End Lipschitz.
