(* Combining the steps on the grid of 548 k cells: identity (4) with the linear-term bound and
   bound (6) gives score(t) - score(c_k) >= 2 k^2 Q(e), e the flipped fraction of each
   candidate cell; on the grids with an even number of fine cells per candidate cell this is
   enough for the step bound, every colouring having the density of its refinement to twice
   as many cells. *)

From mathcomp Require Import all_ssreflect all_algebra zify.
From Delta3 Require Import Statement FiniteCount FiniteRefine StepsAssembly StepsGrid.
From Delta3 Require Import StepsSigns StepsQuad.
From mathcomp Require Import ring.

Set Implicit Arguments.
Unset Strict Implicit.
Unset Printing Implicit Defensive.

Import GRing.Theory Num.Theory.

(* quad = quad_band + quad_band^T + Diag(field_width), so the quadratic part of Q is twice the
   band form plus the diagonal. *)
Lemma quad_form_split (e : 'I_548 -> rat) :
  (\sum_a \sum_b quad a b * e a * e b
   = (\sum_a \sum_b (quad_band a b)%:~R * e a * e b) *+ 2 + \sum_a field_width a * e a ^+ 2)%R.
Proof.
transitivity (\sum_(a < 548) \sum_(b < 548)
    ((quad_band a b)%:~R * e a * e b + (quad_band b a)%:~R * e a * e b
     + (if a == b then field_width a * e a * e b else 0)) : rat)%R.
  apply: eq_bigr => a _; apply: eq_bigr => b _; rewrite /quad intrD.
  by case: (a == b); ring.
have tr : (\sum_(a < 548) \sum_(b < 548) (quad_band b a)%:~R * e a * e b
          = \sum_(a < 548) \sum_(b < 548) (quad_band a b)%:~R * e a * e b :> rat)%R.
  rewrite exchange_big; apply: eq_bigr => a _; apply: eq_bigr => b _; ring.
have dg : (\sum_(a < 548) \sum_(b < 548) (if a == b then field_width a * e a * e b else 0)
          = \sum_a field_width a * e a ^+ 2 :> rat)%R.
  apply: eq_bigr => a _; rewrite (bigD1 a) //= eqxx big1 ?addr0; first by rewrite expr2 mulrA.
  by move=> b; rewrite eq_sym => /negbTE ->.
rewrite -dg mulr2n -{2}tr -!big_split /=; apply: eq_bigr => a _; rewrite -!big_split /=.
by apply: eq_bigr => b _; ring.
Qed.

Section Combine.

Variables (k : nat) (t : 'I_(k * 548) -> bool).

Local Notation ck := (refinement k candidate).
Local Notation e := (flip_fraction t).

Theorem Q_bound_of_linear_bound : 0 < k ->
  ((4 * k ^ 2)%:R * (2%:R * (\sum_u field_base u * e u) + \sum_u field_width u * e u ^+ 2)
     <= (\sum_(u < k * 548) flip_part t ck u * grid_field (k * 548) (StepsSigns.sign_at ck) u)%:~R
     :> rat)%R ->
  ((2 * k ^ 2)%:R * Q e <= (score t)%:R - (score ck)%:R :> rat)%R.
Proof.
move=> k0 lin.
have qb := quad_term_bound t k0.
have id := score_difference_field t ck.
move: id lin qb.
move: (\sum_(u < k * 548) flip_part t ck u * grid_field (k * 548) (StepsSigns.sign_at ck) u)%R
  => L.
move: (mid_form (k * 548) (flip_part t ck) (flip_part t ck)) (\sum_(a < k * 548) flip_part t ck a)%R
  => B S.
move=> /(congr1 (fun x : int => (x%:~R : rat)%R)) /=.
rewrite !(intrD, intrM, mulrNz, mulrz_nat) /Q quad_form_split.
move: (\sum_u field_base u * e u)%R (\sum_u field_width u * e u ^+ 2)%R
  (\sum_a \sum_b (quad_band a b)%:~R * e a * e b)%R (score t)%:R%R (score ck)%:R%R.
move=> base wid Sq st sc id lin qb.
have two : (0 < 2%:R :> rat)%R by [].
rewrite -(ler_pmul2l two).
have -> : (2%:R * (st - sc) = L%:~R + 4%:R * B%:~R + 4%:R * (S ^+ 2)%:~R :> rat)%R.
  by rewrite mulrBr id; ring.
rewrite (_ : (2%:R * ((2 * k ^ 2)%:R * (2%:R * base + (Sq *+ 2 + wid)))
    = (4 * k ^ 2)%:R * (2%:R * base + wid) + 4%:R * ((2 * k ^ 2)%:R * Sq) :> rat)%R); last first.
  by rewrite !natrM; ring.
rewrite -addrA; apply: ler_add lin _.
apply: Order.POrderTheory.le_trans (_ : _ <= 4%:R * B%:~R)%R _; first by rewrite ler_pmul2l.
by rewrite ler_addl mulr_ge0 // ler0z sqr_ge0.
Qed.

End Combine.

(* A colouring has the density of its refinement to twice as many cells, so the step bound on
   the colourings with an even number of cells is the whole step bound. *)
Lemma step_bound_of_even_cells :
  (forall N (s : 'I_(2 * N) -> bool), 0 < N -> 117 * (2 * N) ^ 2 <= 274 * score s) ->
  step_colouring_bound_statement.
Proof.
move=> even N s N0.
have := even N (refinement 2 s) N0.
by rewrite score_refinement // expnMn mulnCA [274 * _]mulnCA leq_pmul2l.
Qed.

(* Hence the step bound rests on score(t) - score(c_k) >= 2 k^2 Q(e) on the grids of 548 k
   cells with k even only. *)
Theorem step_bound_of_even_Q_bound :
  (forall j (t : 'I_((2 * j) * 548) -> bool), 0 < j ->
     ((2 * (2 * j) ^ 2)%:R * Q (flip_fraction t)
       <= (score t)%:R - (score (refinement (2 * j) candidate))%:R :> rat)%R) ->
  step_colouring_bound_statement.
Proof.
move=> bound; apply: step_bound_of_even_cells => N s N0.
have N20 : 0 < 2 * N by rewrite muln_gt0.
apply: step_bound_on_grid => // t.
by apply: grid_bound_of_Q_bound_at => //; apply: bound.
Qed.
