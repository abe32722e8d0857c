(* candidate_value: the candidate's score is 128232 = 117 * 2 * 548, so 274 score = 117 * 548^2,
   by evaluating a list-based twin of score that is proven equal to the definition. *)

From mathcomp Require Import all_ssreflect all_algebra ring.
From Delta3 Require Import Statement.

Set Implicit Arguments.
Unset Strict Implicit.
Unset Printing Implicit Defensive.

(* A big operator over 'I_n, as a right fold over 0, ..., n-1 that evaluation can run. *)
Lemma big_iota (R : Type) (idx : R) (op : R -> R -> R) n (F : nat -> R) :
  \big[op/idx]_(i < n) F i = foldr (fun i acc => op (F i) acc) idx (iota 0 n).
Proof.
rewrite -(big_mkord xpredT) /index_iota subn0 unlock /reducebig.
by elim: (iota 0 n) => //= i r ->.
Qed.

Lemma size_candidate_cells : size candidate_cells = 548.
Proof. by vm_compute. Qed.

(* Beyond the last cell both sides are false. *)
Lemma colour_at_candidate k : colour_at candidate k = nth false candidate_cells k.
Proof.
rewrite /colour_at; case: insubP => [i _ <- | ] //.
by rewrite -leqNgt => ge; rewrite nth_default // size_candidate_cells.
Qed.

(* The summand of score for cells a and b of the colouring cs. *)
Definition score_term (cs : seq bool) (a b : nat) : nat :=
  let sa := nth false cs a in
  if sa == nth false cs b then
    if odd (a + b) then
      (nth false cs (a + b).-1./2 == sa) + (nth false cs (a + b).+1./2 == sa)
    else 2 * (nth false cs (a + b)./2 == sa)
  else 0.

(* The score of the step colouring with cells cs, as nested folds. *)
Definition score_list (cs : seq bool) : nat :=
  foldr (fun a acc => foldr (fun b acc' => score_term cs a b + acc') 0 (iota 0 (size cs)) + acc)
    0 (iota 0 (size cs)).

Lemma score_candidate : score candidate = score_list candidate_cells.
Proof.
rewrite /score /score_list size_candidate_cells.
rewrite (eq_bigr (fun a : 'I_548 =>
           foldr (fun b acc' => score_term candidate_cells a b + acc') 0 (iota 0 548))).
  exact: (big_iota 0 addn 548 (fun a =>
           foldr (fun b acc' => score_term candidate_cells a b + acc') 0 (iota 0 548))).
move=> a _; rewrite -(big_iota 0 addn 548 (score_term candidate_cells a)).
apply: eq_bigr => b _.
by rewrite /score_term !colour_at_candidate.
Qed.

Import GRing.Theory Num.Theory.

(* 128232 = 117 * (2 * 548), written so that the comparison runs on small factors. *)
Lemma candidate_score : score candidate = 117 * (2 * 548).
Proof. by rewrite score_candidate; apply/eqP; vm_compute. Qed.

Theorem candidate_value : candidate_value_statement.
Proof.
rewrite /candidate_value_statement candidate_score.
have -> : 548 = 2 * 274 by [].
move: 274 => q.
apply/eqP; rewrite -(eqr_nat [numDomainType of int]) !(natrM, natrX); apply/eqP; ring.
Qed.
