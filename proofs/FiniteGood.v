(* Counting pairs of cells whose square lies inside, or meets, the monochromatic set of a step
   colouring, and how these counts compare with the score.

   For cells a and b of a step colouring with N cells, the midpoints of the square
   [a/N, (a+1)/N) x [b/N, (b+1)/N) lie in the cells (a+b)/2 and (a+b+1)/2 (rounded down; one
   cell when a + b is even). The pair is good when a, b and both midpoint cells have one
   colour: its whole square is monochromatic. It touches when a and b have one colour and at
   least one midpoint cell has it too: otherwise its square holds no monochromatic pair. *)

From mathcomp Require Import all_ssreflect.
From Delta3 Require Import Statement FiniteRefine.

Set Implicit Arguments.
Unset Strict Implicit.
Unset Printing Implicit Defensive.

Section Pairs.
Variables (N : nat) (s : 'I_N -> bool).

Definition good_pair (a b : 'I_N) : bool :=
  [&& s a == s b, colour_at s (a + b)./2 == s a & colour_at s (a + b).+1./2 == s a].

Definition touching_pair (a b : 'I_N) : bool :=
  (s a == s b) && ((colour_at s (a + b)./2 == s a) || (colour_at s (a + b).+1./2 == s a)).

Definition good : nat := \sum_(a < N) \sum_(b < N) good_pair a b.
Definition touching : nat := \sum_(a < N) \sum_(b < N) touching_pair a b.

(* The colour changes: the cells u with u + 1 < N of another colour than cell u + 1. *)
Definition changes : nat := \sum_(u < N) (u.+1 < N) && (colour_at s u != colour_at s u.+1).

End Pairs.
