(* The colour swap of step 4: swapping the two colours keeps the score, since a progression
   is monochromatic for f exactly when it is for -f. *)

From mathcomp Require Import all_ssreflect zify.
From Delta3 Require Import Statement FiniteCount FiniteRefine.

Set Implicit Arguments.
Unset Strict Implicit.
Unset Printing Implicit Defensive.

Lemma colour_at_negate N (s : 'I_N -> bool) k :
  k < N -> colour_at (fun i => ~~ s i) k = ~~ colour_at s k.
Proof. by move=> kN; rewrite /colour_at insubT. Qed.

Theorem score_negate N (s : 'I_N -> bool) : score (fun i => ~~ s i) = score s.
Proof.
rewrite !score_W; apply: eq_bigr => a _; apply: eq_bigr => b _.
have e := odd_double_half (a + b); have aN := ltn_ord a; have bN := ltn_ord b.
have ha : (a + b)./2 < N by move: e; case: (odd _) => /=; rewrite -addnn; lia.
have hu : uphalf (a + b) < N.
  by rewrite uphalf_half; move: e; case: (odd _) => /=; rewrite -addnn; lia.
rewrite /W !colour_at_negate //.
by case: (s a); case: (s b); case: (colour_at s _); case: (colour_at s _).
Qed.
