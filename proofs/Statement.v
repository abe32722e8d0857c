(* What is proved, in definitions a referee checks by eye against the mathematics
   (docs/soundness.md section 0) and nothing else: no proofs live in this file.

   Colourings of {0, ..., n-1} and step colourings of [0, 1] with N equal cells are
   functions from 'I_n (the naturals below n) to bool; the two colours are true and false. *)

From mathcomp Require Import all_ssreflect all_algebra.

Set Implicit Arguments.
Unset Strict Implicit.
Unset Printing Implicit Defensive.

(* The colour of position k, for any natural k; positions at or beyond n never occur below,
   the default only makes the function total. *)
Definition colour_at (n : nat) (s : 'I_n -> bool) (k : nat) : bool :=
  if insub k is Some i then s i else false.

(* count n chi: the monochromatic progressions (x, x + d, x + 2d), d >= 1, inside {0, ..., n-1}. *)
Definition count (n : nat) (chi : 'I_n -> bool) : nat :=
  \sum_(x < n) \sum_(d < n)
    [&& 0 < d, x + 2 * d < n,
        colour_at chi x == colour_at chi (x + d)
      & colour_at chi (x + d) == colour_at chi (x + 2 * d)].

(* score N s: formula (3) of section 0.1. Over ordered pairs of cells (a, b) of equal colour,
   the midpoint cell (a+b)/2 counts twice when a + b is even; when a + b is odd the midpoint
   falls in cells (a+b-1)/2 and (a+b+1)/2 for half of the pair's area each. The density of
   monochromatic pairs of the step colouring is M = score / (2 N^2). *)
Definition score (N : nat) (s : 'I_N -> bool) : nat :=
  \sum_(a < N) \sum_(b < N)
    if s a == s b then
      if odd (a + b) then
        (colour_at s (a + b).-1./2 == s a) + (colour_at s (a + b).+1./2 == s a)
      else 2 * (colour_at s (a + b)./2 == s a)
    else 0.

(* The finite theorems. *)

(* Every step colouring with N >= 1 cells has M = score / (2 N^2) >= 117/548, that is
   delta >= 117/2192. *)
Definition step_colouring_bound_statement : Prop :=
  forall (N : nat) (s : 'I_N -> bool), 0 < N -> 117 * N ^ 2 <= 274 * score s.

(* Every colouring of {0, ..., n-1} has at least 117 n^2 / 2192 - 5 n / 8 monochromatic
   progressions. *)
Definition progressions_bound_statement : Prop :=
  forall (n : nat) (chi : 'I_n -> bool),
    ((117 * n ^ 2)%N%:R / 2192%:R - (5 * n)%N%:R / 8%:R <= (count chi)%:R :> rat)%R.

(* For every n >= 1 some colouring of {0, ..., n-1} has at most 117 n^2 / 2192 + 11 n + 10
   monochromatic progressions. *)
Definition progressions_upper_statement : Prop :=
  forall n : nat, 0 < n -> exists chi : 'I_n -> bool,
    ((count chi)%:R <= (117 * n ^ 2)%N%:R / 2192%:R + (11 * n)%N%:R + 10%:R :> rat)%R.
