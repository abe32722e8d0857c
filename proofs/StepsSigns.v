(* The score as a form in the signs x_a = sign (s a) (the finite form of (1) of section 0):
   2 score = N^2 + (sum_a x_a)^2 + sum_a sum_b x_a (x_(a+b)/2 + x_uphalf(a+b)), the two
   midpoint cells of the pair (a, b) being (a+b)./2 and uphalf (a+b), equal when a + b is even.
   Identity (4) on a grid is this form at x = c - 2g, expanded. *)

From mathcomp Require Import all_ssreflect all_algebra.
From mathcomp Require Import ring.
From Delta3 Require Import Statement FiniteRefine.

Set Implicit Arguments.
Unset Strict Implicit.
Unset Printing Implicit Defensive.

Import GRing.Theory Num.Theory.
Local Open Scope ring_scope.

(* For signs x, y, z1, z2 of p, q, r1, r2: 4 [p = q] ([r1 = p] + [r2 = p])
   = 2 + 2xy + (x + y)(z1 + z2). *)
Lemma pair_signs (p q r1 r2 : bool) :
  4%:R * ((p == q) * ((r1 == p) + (r2 == p)))%N%:R
  = 2%:R + 2%:R * sign p * sign q + (sign p + sign q) * (sign r1 + sign r2) :> int.
Proof. by case: p; case: q; case: r1; case: r2. Qed.

Definition mid_signs N (s : 'I_N -> bool) (t : nat) : int :=
  sign (colour_at s t./2) + sign (colour_at s (uphalf t)).

Theorem score_signs N (s : 'I_N -> bool) :
  2%:R * (score s)%:R
  = (N ^ 2)%N%:R + (\sum_(a < N) sign (s a)) ^+ 2
    + \sum_(a < N) \sum_(b < N) sign (s a) * mid_signs s (a + b)%N :> int.
Proof.
have two0 : (2%:R : int) != 0 by [].
apply: (mulfI two0).
set x := fun a : 'I_N => sign (s a).
set Z := fun a b : 'I_N => mid_signs s (a + b)%N.
have -> : 2%:R * (2%:R * (score s)%:R) = 4%:R * (score s)%:R :> int.
  by rewrite mulrA -natrM.
rewrite score_W natr_sum mulr_sumr.
transitivity (\sum_(a < N) \sum_(b < N) (2%:R + 2%:R * x a * x b + (x a + x b) * Z a b) : int).
  apply: eq_bigr => a _; rewrite natr_sum mulr_sumr; apply: eq_bigr => b _.
  by rewrite /W pair_signs.
have swap : \sum_(a < N) \sum_(b < N) x b * Z a b = \sum_(a < N) \sum_(b < N) x a * Z a b.
  rewrite exchange_big; apply: eq_bigr => a _; apply: eq_bigr => b _.
  by rewrite /Z addnC.
have sq : \sum_(a < N) \sum_(b < N) x a * x b = (\sum_(a < N) x a) ^+ 2.
  rewrite expr2 big_distrl; apply: eq_bigr => a _; by rewrite big_distrr.
have cst : \sum_(a < N) ((2 * N)%N%:R : int) = 2%:R * (N ^ 2)%N%:R.
  rewrite sumr_const card_ord -[_ *+ N]mulr_natr -!natrM; congr (_%:R).
  by rewrite -mulnA mulnn.
rewrite (eq_bigr (fun a : 'I_N => ((2 * N)%N%:R : int) + 2%:R * (\sum_(b < N) x a * x b)
    + (\sum_(b < N) x a * Z a b) + (\sum_(b < N) x b * Z a b))); last first.
  move=> a _.
  have -> : ((2 * N)%N%:R : int) = \sum_(b < N) 2%:R.
    by rewrite sumr_const card_ord natrM mulr_natr.
  rewrite mulr_sumr -!big_split; apply: eq_bigr => b _ /=; ring.
rewrite !big_split /= -mulr_sumr swap sq cst /x /Z.
move: (\sum_(a < N) \sum_(b < N) sign (s a) * mid_signs s (a + b)%N) => S.
move: (\sum_(a < N) sign (s a)) ((N ^ 2)%N%:R : int) => T M.
ring.
Qed.
