(* Step 4 (at most half needs flipping): the cells where s differs from a reference colouring
   c and the cells where the swapped colouring differs from c split the grid, so one of s and
   its swap, which has the same score, differs from c in at most half of the cells. *)

From mathcomp Require Import all_ssreflect zify.

Set Implicit Arguments.
Unset Strict Implicit.
Unset Printing Implicit Defensive.

Lemma flips_split N (s c : 'I_N -> bool) :
  #|[pred i | s i != c i]| + #|[pred i | ~~ s i != c i]| = N.
Proof.
transitivity #|'I_N|; last exact: card_ord.
rewrite -(cardC [pred i | s i != c i]); congr (_ + _).
by apply: eq_card => i; rewrite !inE; case: (s i); case: (c i).
Qed.

Lemma flips_at_most_half N (s c : 'I_N -> bool) :
  exists2 s' : 'I_N -> bool, s' = s \/ s' = (fun i => ~~ s i)
    & 2 * #|[pred i | s' i != c i]| <= N.
Proof.
have := flips_split s c.
case: (leqP (2 * #|[pred i | s i != c i]|) N) => h e.
  by exists s; [left|].
exists (fun i => ~~ s i); [by right|].
suff: 2 * #|[pred i | ~~ s i != c i]| <= N by [].
lia.
Qed.
