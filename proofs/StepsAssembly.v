(* The assembly of the step bound 117 N^2 <= 274 score, first piece: the candidate refined to
   548 k cells meets the bound with equality, so what remains is score(s) >= score(c) on the
   common grid. *)

From mathcomp Require Import all_ssreflect all_algebra.
From mathcomp Require Import ring.
From Delta3 Require Import Statement Value FiniteRefine FiniteSwap StepsSwap.

Set Implicit Arguments.
Unset Strict Implicit.
Unset Printing Implicit Defensive.

Import GRing.Theory Num.Theory.

Theorem candidate_refined_value k : 0 < k ->
  274 * score (refinement k candidate) = 117 * (k * 548) ^ 2.
Proof.
move=> k0; rewrite score_refinement // candidate_score.
have -> : 548 = 2 * 274 by [].
move: 274 => q.
apply/eqP; rewrite -(eqr_nat [numDomainType of int]) !(natrM, natrX); apply/eqP; ring.
Qed.

(* The score depends only on the colours. *)
Lemma eq_score N (s s' : 'I_N -> bool) : (forall i, s i = s' i) -> score s = score s'.
Proof.
move=> e.
have ec k : colour_at s k = colour_at s' k by rewrite /colour_at; case: insub => [i|] //; exact: e.
rewrite /score; apply: eq_bigr => a _; apply: eq_bigr => b _.
by rewrite !e !ec.
Qed.

(* Renumbering the cells by an equality of their counts keeps the score. *)
Lemma score_cast n m (h : n = m) (t : 'I_n -> bool) :
  score (fun i : 'I_m => t (cast_ord (esym h) i)) = score t.
Proof. by case: m / h; apply: eq_score => i; rewrite cast_ord_id. Qed.

(* The step bound for one colouring s of N cells follows from its form on the grid of 548 N
   cells, for the colourings that differ from the refined candidate in at most half of the
   cells: refine s to 548 N cells, swap its colours if needed (the score is unchanged), and
   compare with the candidate refined to the same grid, whose score meets the bound with
   equality. *)
Lemma step_bound_on_grid N (s : 'I_N -> bool) : 0 < N ->
  (forall t : 'I_(N * 548) -> bool,
     2 * #|[pred i | t i != refinement N candidate i]| <= N * 548 ->
     score (refinement N candidate) <= score t) ->
  117 * N ^ 2 <= 274 * score s.
Proof.
move=> N0 grid.
pose t1 := fun i : 'I_(N * 548) => refinement 548 s (cast_ord (esym (mulnC 548 N)) i).
have st1 : score t1 = 548 ^ 2 * score s by rewrite score_cast score_refinement.
have [t' t'E flips] := flips_at_most_half t1 (refinement N candidate).
have st' : score t' = score t1.
  by case: t'E => ->; rewrite ?score_negate.
have := grid t' flips.
rewrite -(leq_pmul2l (isT : 0 < 274)) candidate_refined_value // st' st1.
have p0 : 0 < 548 ^ 2 by rewrite expn_gt0.
by rewrite expnMn mulnA [548 ^ 2 * _]mulnC mulnA (leq_pmul2r p0).
Qed.

Theorem step_bound_of_grid_bound :
  (forall k (t : 'I_(k * 548) -> bool), 0 < k ->
     2 * #|[pred i | t i != refinement k candidate i]| <= k * 548 ->
     score (refinement k candidate) <= score t) ->
  step_colouring_bound_statement.
Proof. by move=> grid N s N0; apply: step_bound_on_grid => // t; apply: grid. Qed.
