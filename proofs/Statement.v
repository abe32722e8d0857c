(* What is proved, in definitions a referee checks by eye against the mathematics
   (docs/soundness.md section 0) and nothing else: no proofs live in this file.

   Colourings of {0, ..., n-1} and step colourings of [0, 1] with N equal cells are
   functions from 'I_n (the naturals below n) to bool; the two colours are true and false. *)

From Coq Require Import BinInt.
From mathcomp Require Import all_ssreflect all_algebra.
From mathcomp Require Import ssrZ.

Set Implicit Arguments.
Unset Strict Implicit.
Unset Printing Implicit Defensive.

(* The colour of position k, for any natural k; positions at or beyond n never occur below,
   the default only makes the function total. *)
Definition colour_at (n : nat) (s : 'I_n -> bool) (k : nat) : bool :=
  if insub k is Some i then s i else false.

(* count n chi: the monochromatic progressions (x, x + d, x + 2d), d >= 1, inside {0, ..., n-1}.
   'I_n = {0, ..., n-1} stands for {1, ..., n}: adding 1 to every term maps the progressions of
   one onto those of the other, so both have the same count. *)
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

Import GRing.Theory Num.Theory.
Local Open Scope ring_scope.

(* ------------------------------------------------------------------------------------------
   The candidate and the data built from it (docs/formats.md section 3.2; docs/soundness.md
   sections 2.4 and 2.5). Colour true is the sign +1, colour false the sign -1. *)

(* The run table: run k (counting from 0) has this many cells and colour +1 exactly when k is
   even, so the first run is +1 and the colours alternate. *)
Definition candidate_runs : seq nat := [:: 28; 6; 28; 37; 59; 116; 116; 59; 37; 28; 6; 28]%nat.

Definition candidate_cells : seq bool :=
  flatten [seq nseq (nth 0%nat candidate_runs k) (~~ odd k) | k <- iota 0 (size candidate_runs)].

(* The candidate: the colour of each of the 548 cells. *)
Definition candidate (u : 'I_548) : bool := nth false candidate_cells u.

Definition sign (b : bool) : int := if b then 1 else -1.

(* The sign s[k] of cell k; cells at or beyond 548 never occur below. *)
Definition sign_at (k : nat) : int := sign (nth false candidate_cells k).

(* quarter_sum y: y clamped to 0..2192 first, the sum of s[q div 4] over q = 0, ..., y-1. *)
Definition clamp_quarters (y : int) : nat := if y < 0 then 0%nat else minn `|y|%nat 2192.

Definition quarter_sum (y : int) : int := \sum_(q < clamp_quarters y) sign_at (q %/ 4).

(* raw_field x, for even x in 0..2192 (x / 2 below is exact there). *)
Definition raw_field (x : int) : int :=
  quarter_sum (divz x 2) - quarter_sum (divz x 2 + 1096)
  + quarter_sum (2 * x - 2192) - quarter_sum (2 * x).

(* The samples g0, g1, g2 of cell u: s[u] * raw_field at x = 4u, 4u + 2, 4u + 4 (k = 0, 1, 2). *)
Definition field_sample (u : 'I_548) (k : nat) : int :=
  sign (candidate u) * raw_field (4 * u + 2 * k)%nat.

(* (low, d) of cell u: linear samples (g0 + g2 = 2 g1) give low = min(g0, g2) and d = |g2 - g0|;
   otherwise samples symmetric about the midpoint (g0 = g2) give low = min(g0, g1) and
   d = |g0 - g1|. A cell of neither shape would get (0, 0). *)
Definition field_low_spread (u : 'I_548) : int * int :=
  let g0 := field_sample u 0 in
  let g1 := field_sample u 1 in
  let g2 := field_sample u 2 in
  if g0 + g2 == 2 * g1 then (if g0 <= g2 then g0 else g2, `|g2 - g0|)
  else if g0 == g2 then (if g0 <= g1 then g0 else g1, `|g0 - g1|)
  else (0, 0).

Definition field_base (u : 'I_548) : rat := (field_low_spread u).1%:~R / 4%:R.
Definition field_width (u : 'I_548) : rat := (field_low_spread u).2%:~R / 4%:R.

(* quad_band[a][b] with t = 2a - b: 2 s[a] s[b] if 1 <= t <= 546; s[a] s[b] - 1 if t is -1, 0,
   547 or 548; 0 otherwise. *)
Definition quad_band (a b : 'I_548) : int :=
  let t : int := (2 * a)%:Z - (b : nat)%:Z in
  let same := sign (candidate a) * sign (candidate b) in
  if (1 <= t) && (t <= 546) then 2 * same
  else if t \in [:: -1; 0; 547; 548] then same - 1
  else 0.

(* quad = quad_band + quad_band^T + Diag(field_width). *)
Definition quad (a b : 'I_548) : rat :=
  (quad_band a b + quad_band b a)%:~R + (if a == b then field_width a else 0).

(* The quadratic form Q(e) of (7) in docs/soundness.md section 2.5. *)
Definition Q (e : 'I_548 -> rat) : rat :=
  2 * (\sum_u field_base u * e u) + \sum_a \sum_b quad a b * e a * e b.

(* The admissible flips: a fraction in [0, 1] of every cell, at most half of all cells. *)
Definition admissible (e : 'I_548 -> rat) : Prop :=
  (forall u, 0 <= e u <= 1) /\ \sum_u e u <= 274%:R.

(* ------------------------------------------------------------------------------------------
   The main theorems, stated. *)

(* The candidate's density: M(c) = score / (2 * 548^2) = 117/548, that is
   delta(c) = M(c) / 4 = 117/2192. *)
Definition candidate_value_statement : Prop := (274 * score candidate = 117 * 548 ^ 2)%N.

(* Q is non-negative on the admissible flips. *)
Definition certificate_step_statement : Prop :=
  forall e : 'I_548 -> rat, admissible e -> 0 <= Q e.

(* The stability constant: Q(e) >= stability_t * |e|^2 on the admissible flips. *)
(* int_of_Z turns a binary integer literal into an int; 221726726137185153/500000000000000000
   is about 0.4434534523. *)
Definition stability_t : rat :=
  (int_of_Z 221726726137185153)%:~R / (int_of_Z 500000000000000000)%:~R.

Definition certificate_stability_statement : Prop :=
  forall e : 'I_548 -> rat, admissible e -> stability_t * (\sum_u e u ^+ 2) <= Q e.

(* ------------------------------------------------------------------------------------------
   Stability: a step colouring whose density comes close to the least one is close to the
   candidate or to its colour swap, with the constant stability_t. *)

(* The fraction of [0, 1] on which the step colouring s with N cells and the colouring c with
   548 cells differ, counted on their common grid of 548 N equal cells: fine cell i lies in
   cell i / 548 of s and in cell i / N of c. *)
Definition differ_fraction (N : nat) (s : 'I_N -> bool) (c : 'I_548 -> bool) : rat :=
  #|[pred i : 'I_(548 * N) | colour_at s (i %/ 548) != colour_at c (i %/ N)]|%:R
  / (548 * N)%:R.

(* The distance of s from the two minimisers: the candidate and its colour swap. *)
Definition distance (N : nat) (s : 'I_N -> bool) : rat :=
  Num.min (differ_fraction s candidate) (differ_fraction s (fun u => ~~ candidate u)).

(* M(s) - M(c) >= (stability_t / 548) * distance^2, written with the score:
   274 score(s) - 117 N^2 >= stability_t * N^2 * distance^2. *)
Definition step_stability_statement : Prop :=
  forall (N : nat) (s : 'I_N -> bool), (0 < N)%N ->
    stability_t * (N ^ 2)%N%:R * distance s ^+ 2
      <= (274 * score s)%N%:R - (117 * N ^ 2)%N%:R.

(* Every colouring chi of {0, ..., n-1} has at least
   117 n^2 / 2192 + (stability_t / 2192) n^2 d^2 - 5 n / 8 monochromatic progressions,
   d the distance of the step colouring with n cells chi. *)
Definition progressions_stability_statement : Prop :=
  forall (n : nat) (chi : 'I_n -> bool),
    (117 * n ^ 2)%N%:R / 2192%:R + stability_t / 2192%:R * (n ^ 2)%N%:R * distance chi ^+ 2
      - (5 * n)%N%:R / 8%:R <= (count chi)%:R.
