(* Step 1 on a grid of N cells. The score as a form in the signs x_a = sign (s a) (the finite
   form of (1) of section 0): 2 score = N^2 + (sum_a x_a)^2 + sum_a sum_b x_a (x_(a+b)/2 +
   x_uphalf(a+b)), the two midpoint cells of the pair (a, b) being (a+b)./2 and uphalf (a+b),
   equal when a + b is even. Expanded at x_t = x_c - 2g, it gives identity (4): the change of
   the score is a linear term sum_u g_u phi_u, phi the grid's field of c, plus the quadratic
   term 4 (B(g, g) + (sum g)^2). *)

From mathcomp Require Import all_ssreflect all_algebra zify.
From mathcomp Require Import ring.
From Delta3 Require Import Statement FiniteCount FiniteRefine.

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

Definition sign_at N (s : 'I_N -> bool) (k : nat) : int := sign (colour_at s k).

(* The midpoint form B(x, y) = sum_a x_a M_y(a), M_y(a) = sum_b (y_(a+b)/2 + y_uphalf(a+b)). *)
Definition mid_sum N (y : nat -> int) (a : nat) : int :=
  \sum_(b < N) (y (a + b)%N./2 + y (uphalf (a + b))).

Definition mid_form N (x y : nat -> int) : int := \sum_(a < N) x a * mid_sum N y a.

Theorem score_signs N (s : 'I_N -> bool) :
  2%:R * (score s)%:R
  = (N ^ 2)%N%:R + (\sum_(a < N) sign_at s a) ^+ 2 + mid_form N (sign_at s) (sign_at s) :> int.
Proof.
have two0 : (2%:R : int) != 0 by [].
apply: (mulfI two0).
set x := fun a : 'I_N => sign_at s a.
set Z := fun a b : 'I_N => sign_at s (a + b)%N./2 + sign_at s (uphalf (a + b)).
have -> : 2%:R * (2%:R * (score s)%:R) = 4%:R * (score s)%:R :> int.
  by rewrite mulrA -natrM.
rewrite score_W natr_sum mulr_sumr.
transitivity (\sum_(a < N) \sum_(b < N) (2%:R + 2%:R * x a * x b + (x a + x b) * Z a b) : int).
  apply: eq_bigr => a _; rewrite natr_sum mulr_sumr; apply: eq_bigr => b _.
  by rewrite /W pair_signs /x /Z /sign_at !colour_at_ord.
have swap : \sum_(a < N) \sum_(b < N) x b * Z a b = \sum_(a < N) \sum_(b < N) x a * Z a b.
  rewrite exchange_big; apply: eq_bigr => a _; apply: eq_bigr => b _.
  by rewrite /Z addnC.
have sq : \sum_(a < N) \sum_(b < N) x a * x b = (\sum_(a < N) x a) ^+ 2.
  rewrite expr2 big_distrl; apply: eq_bigr => a _; by rewrite big_distrr.
have cst : \sum_(a < N) ((2 * N)%N%:R : int) = 2%:R * (N ^ 2)%N%:R.
  rewrite sumr_const card_ord -[_ *+ N]mulr_natr -!natrM; congr (_%:R).
  by rewrite -mulnA mulnn.
have form : mid_form N (sign_at s) (sign_at s) = \sum_(a < N) \sum_(b < N) x a * Z a b.
  by apply: eq_bigr => a _; rewrite /mid_sum big_distrr.
rewrite (eq_bigr (fun a : 'I_N => ((2 * N)%N%:R : int) + 2%:R * (\sum_(b < N) x a * x b)
    + (\sum_(b < N) x a * Z a b) + (\sum_(b < N) x b * Z a b))); last first.
  move=> a _.
  have -> : ((2 * N)%N%:R : int) = \sum_(b < N) 2%:R.
    by rewrite sumr_const card_ord natrM mulr_natr.
  rewrite mulr_sumr -!big_split; apply: eq_bigr => b _ /=; ring.
rewrite !big_split /= -mulr_sumr swap sq cst form.
move: (\sum_(a < N) \sum_(b < N) x a * Z a b) (\sum_(a < N) x a) ((N ^ 2)%N%:R : int) => S T M.
ring.
Qed.

(* ---- Identity (4), finite: t is c with the cells of g flipped, x_t = x_c - 2g. *)

(* g_k = x_c(k) on the cells where t and c differ, 0 elsewhere. *)
Definition flip_part N (t c : 'I_N -> bool) (k : nat) : int :=
  if colour_at t k == colour_at c k then 0 else sign_at c k.

Lemma flip_signs N (t c : 'I_N -> bool) k :
  sign_at t k = sign_at c k - 2%:R * flip_part t c k.
Proof.
by rewrite /flip_part /sign_at; case: (colour_at t k); case: (colour_at c k).
Qed.

Lemma mid_sum_flip N (t c : 'I_N -> bool) a :
  mid_sum N (sign_at t) a = mid_sum N (sign_at c) a - 2%:R * mid_sum N (flip_part t c) a.
Proof.
rewrite /mid_sum mulr_sumr -sumrB; apply: eq_bigr => b _.
rewrite !(flip_signs t c); ring.
Qed.

(* 2 score(t) - 2 score(c) = -2 (B(x, g) + B(g, x) + 2 S(x) S(g)) + 4 (B(g, g) + S(g)^2) with
   x the signs of c, B the midpoint form and S the sum: the linear and quadratic terms of (4). *)
Theorem score_difference N (t c : 'I_N -> bool) :
  2%:R * (score t)%:R - 2%:R * (score c)%:R
  = - 2%:R * (mid_form N (sign_at c) (flip_part t c) + mid_form N (flip_part t c) (sign_at c)
              + 2%:R * (\sum_(a < N) sign_at c a) * (\sum_(a < N) flip_part t c a))
    + 4%:R * (mid_form N (flip_part t c) (flip_part t c) + (\sum_(a < N) flip_part t c a) ^+ 2)
    :> int.
Proof.
rewrite !score_signs.
have -> : \sum_(a < N) sign_at t a
          = \sum_(a < N) sign_at c a - 2%:R * \sum_(a < N) flip_part t c a.
  by rewrite mulr_sumr -sumrB; apply: eq_bigr => a _; rewrite (flip_signs t c).
have -> : mid_form N (sign_at t) (sign_at t)
  = mid_form N (sign_at c) (sign_at c) - 2%:R * mid_form N (sign_at c) (flip_part t c)
    - 2%:R * mid_form N (flip_part t c) (sign_at c)
    + 4%:R * mid_form N (flip_part t c) (flip_part t c).
  rewrite /mid_form !mulr_sumr -!sumrB -big_split /=; apply: eq_bigr => a _.
  rewrite (flip_signs t c) (mid_sum_flip t c); ring.
ring.
Qed.

(* The weight of cell u as a midpoint: K_x(u) = sum_a x_a #{b : (a+b)/2 = u} + ... (each of the
   two midpoint cells counted), so that B(x, g) = sum_u g_u K_x(u). *)
Definition mid_weight N (x : nat -> int) (u : nat) : int :=
  \sum_(a < N) \sum_(b < N) x a * (((a + b)%N./2 == u)%:R + ((uphalf (a + b)) == u)%:R).

Lemma mids_lt N (a b : 'I_N) : ((a + b)%N./2 < N)%N && (uphalf (a + b) < N)%N.
Proof.
have h : ((a + b)%N.+1 < N * 2)%N by have := ltn_ord a; have := ltn_ord b; lia.
apply/andP; split.
  by rewrite -divn2 ltn_divLR //; apply: ltnW.
by change ((a + b)%N.+1./2 < N)%N; rewrite -divn2 ltn_divLR.
Qed.

(* g at a midpoint cell m < N, as a sum over the cells: g_m = sum_u [m = u] g_u. *)
Lemma pick_cell N (g : nat -> int) m : (m < N)%N ->
  g m = \sum_(u < N) (m == u)%:R * g u.
Proof.
move=> mN; rewrite (bigD1 (Ordinal mN)) //= eqxx mul1r big1 ?addr0 // => u ne.
have -> : (m == u) = false.
  by apply/negbTE; apply: contra ne => /eqP e; apply/eqP/val_inj.
by rewrite mul0r.
Qed.

Lemma mid_form_weight N (x g : nat -> int) :
  mid_form N x g = \sum_(u < N) g u * mid_weight N x u.
Proof.
rewrite /mid_form /mid_weight.
transitivity (\sum_(a < N) \sum_(b < N) \sum_(u < N)
    g u * (x a * (((a + b)%N./2 == u)%:R + ((uphalf (a + b)) == u)%:R))).
  apply: eq_bigr => a _; rewrite /mid_sum big_distrr; apply: eq_bigr => b _ /=.
  have /andP [m1 m2] := mids_lt a b.
  rewrite (pick_cell g m1) (pick_cell g m2) -big_split mulr_sumr; apply: eq_bigr => u _ /=.
  ring.
under eq_bigr do rewrite exchange_big.
rewrite exchange_big; apply: eq_bigr => u _; rewrite mulr_sumr; apply: eq_bigr => a _.
by rewrite mulr_sumr.
Qed.

(* Identity (4) on the grid: 2 score(t) - 2 score(c) = sum_u g_u phi_u + 4 (B(g, g) + S(g)^2),
   the field phi_u = -2 (K_x(u) + M_x(u) + 2 S(x)) of the signs x of c being linear in g. *)
Definition grid_field N (x : nat -> int) (u : nat) : int :=
  - 2%:R * (mid_weight N x u + mid_sum N x u + 2%:R * \sum_(a < N) x a).

Theorem score_difference_field N (t c : 'I_N -> bool) :
  2%:R * (score t)%:R - 2%:R * (score c)%:R
  = \sum_(u < N) flip_part t c u * grid_field N (sign_at c) u
    + 4%:R * (mid_form N (flip_part t c) (flip_part t c) + (\sum_(a < N) flip_part t c a) ^+ 2)
    :> int.
Proof.
rewrite score_difference; congr (_ + _).
rewrite mid_form_weight /mid_form -mulrA [_ * \sum_(a < N) flip_part t c a]mulrC mulr_suml.
rewrite [2%:R * _]mulr_sumr -!big_split mulr_sumr; apply: eq_bigr => u _ /=.
rewrite /grid_field.
move: (flip_part t c u) (mid_weight N (sign_at c) u) (mid_sum N (sign_at c) u)
  (\sum_(a < N) sign_at c a) => p q r S.
ring.
Qed.
