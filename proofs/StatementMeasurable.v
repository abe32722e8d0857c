(* delta_3 over measurable colourings of [0, 1], and the uniqueness of the minimiser, in
   definitions a referee checks by eye against the mathematics (docs/soundness.md section 0):
   no proofs live in this file.

   Everything is over an arbitrary real closed field with the supremum property, R : realType,
   so that no axiom of a particular model of the reals enters. *)

From HB Require Import structures.
From mathcomp Require Import all_ssreflect all_algebra.
From mathcomp Require Import boolp classical_sets reals ereal signed topology normedtype.
From mathcomp Require Import sequences esum measure lebesgue_measure lebesgue_integral.
From Delta3 Require Import Statement.

Set Implicit Arguments.
Unset Strict Implicit.
Unset Printing Implicit Defensive.

Import Order.TTheory GRing.Theory Num.Theory.
Local Open Scope classical_set_scope.
Local Open Scope ring_scope.

(* The real line with its Borel sets: mathcomp-analysis gives R the sigma-algebra generated
   by the intervals ]a, b] (measurableR), and `measurable` below is that; the Lebesgue
   measure is the extension of the length of those intervals. A colouring is a measurable set
   A of reals: x has colour true exactly when x is in A. Borel sets suffice: a
   Lebesgue-measurable set differs from a Borel one by a null set, and changing the colouring
   on a null set changes none of the measures below (the midpoint of a pair lies in a null set
   only for a null set of pairs). *)
Section Definitions.
Variable R : realType.

Definition lambda : set R -> \bar R := @lebesgue_measure R.

Definition in_unit_interval (x : R) : bool := (0 <= x) && (x <= 1).

Definition midpoint (x y : R) : R := (x + y) / 2.

(* The monochromatic set of A: the pairs (x, y) in [0, 1]^2 whose three points x, (x+y)/2, y
   have the same colour. *)
Definition monochromatic (A : set R) : set (R * R) :=
  [set p | [/\ in_unit_interval p.1, in_unit_interval p.2,
              (p.1 \in A) = (midpoint p.1 p.2 \in A)
            & (midpoint p.1 p.2 \in A) = (p.2 \in A)]].

(* M(A): the plane measure of the monochromatic set, as the iterated integral that defines
   the product of two Lebesgue measures; delta(A) = M(A)/4, the density of monochromatic
   3-term progressions (x, (x+y)/2, y) of the colouring. *)
Definition M (A : set R) : \bar R :=
  (\int[lambda]_x lambda (xsection (monochromatic A) x))%E.

Definition delta (A : set R) : \bar R := (M A * (4%:R^-1)%:E)%E.

(* delta_3: the infimum of delta over the measurable colourings. *)
Definition delta3 : \bar R := ereal_inf [set delta A | A in [set A : set R | measurable A]].

Definition delta3_constant : \bar R := (117%:R / 2192%:R)%:E.

(* The step colouring with N cells and colours s as a set: the union of the cells
   [u/N, (u+1)/N) of colour true. *)
Definition step_set (N : nat) (s : 'I_N -> bool) : set R :=
  [set x | exists u : 'I_N, [/\ s u, u%:R / N%:R <= x & x < u.+1%:R / N%:R]].

(* The candidate of Statement.v as a set, and its colour swap within [0, 1]. *)
Definition candidate_set : set R := step_set candidate.

Definition candidate_swap_set : set R := [set x | in_unit_interval x] `\` candidate_set.

(* The part of [0, 1] where A and B differ. *)
Definition unit_difference (A B : set R) : set R :=
  ((A `\` B) `|` (B `\` A)) `&` [set x | in_unit_interval x].

(* How far A is from the candidate: the least measure of the part of [0, 1] where A differs
   from the candidate or from its swap. *)
Definition distance_to_candidate (A : set R) : \bar R :=
  Order.min (lambda (unit_difference A candidate_set))
            (lambda (unit_difference A candidate_swap_set)).

End Definitions.

(* The main theorems, stated. *)

(* Every measurable colouring has delta(A) >= 117/2192. *)
Definition measurable_bound_statement : Prop :=
  forall (R : realType) (A : set R), measurable A -> (delta3_constant R <= delta A)%E.

(* The candidate set is measurable and delta(candidate) = 117/2192. *)
Definition candidate_measure_value_statement : Prop :=
  forall R : realType, measurable (@candidate_set R) /\ delta (@candidate_set R) = delta3_constant R.

(* delta_3 = 117/2192, and the infimum is attained. *)
Definition delta3_value_statement : Prop :=
  forall R : realType, delta3 R = delta3_constant R /\
    exists2 A : set R, measurable A & delta A = delta3 R.

(* Near-optimal colourings are close to the candidate or its swap, at the rate stability_t
   of Statement.v: delta(A) >= 117/2192 + (t/2192) d(A)^2. *)
Definition measurable_stability_statement : Prop :=
  forall (R : realType) (A : set R), measurable A ->
    (delta3_constant R + (ratr stability_t / 2192%:R)%:E
       * distance_to_candidate A * distance_to_candidate A <= delta A)%E.

(* The minimiser is unique: a measurable A with delta(A) = 117/2192 equals the candidate or
   its swap on [0, 1] up to a null set. *)
Definition minimiser_unique_statement : Prop :=
  forall (R : realType) (A : set R), measurable A -> delta A = delta3_constant R ->
    lambda (unit_difference A (@candidate_set R)) = 0%E \/
    lambda (unit_difference A (@candidate_swap_set R)) = 0%E.
