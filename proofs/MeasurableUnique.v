(* The minimiser is unique, from stability: stability_t > 0, so delta(A) = 117/2192 leaves
   t/2192 d(A)^2 <= 0, hence d(A) = 0 and A agrees with the candidate or its swap on [0, 1]
   up to a null set. No finiteness of d(A) is needed: d(A) >= 0, and d(A) = +oo would make
   the left side +oo. *)

From HB Require Import structures.
From mathcomp Require Import all_ssreflect all_algebra ssrZ zify.
From Coq Require Import ZArith.
From mathcomp Require Import boolp classical_sets reals ereal signed topology normedtype.
From mathcomp Require Import sequences esum measure lebesgue_measure lebesgue_integral.
From Delta3 Require Import Statement StatementMeasurable MeasurableBasics.

Set Implicit Arguments.
Unset Strict Implicit.
Unset Printing Implicit Defensive.

Import Order.TTheory GRing.Theory Num.Theory.
Local Open Scope classical_set_scope.
Local Open Scope ring_scope.

(* Positivity of a binary literal is decided on its binary form, never through unary nat. *)
Lemma int_of_Z_gt0 (b : Z) : (0 < b)%Z -> 0 < (int_of_Z b)%:~R :> rat.
Proof. rewrite ltr0z -{1}(int_of_ZK b); move: (int_of_Z b) => x; lia. Qed.

Lemma stability_t_gt0 : 0 < stability_t.
Proof. by apply: divr_gt0; apply: int_of_Z_gt0. Qed.

Local Open Scope ereal_scope.

Lemma distance_to_candidate_ge0 (R : realType) (A : set R) : 0 <= distance_to_candidate A.
Proof. by rewrite /distance_to_candidate le_minr !measure_ge0. Qed.

(* c + k d^2 <= c with k > 0 forces d = 0, in the extended reals too. *)
Lemma square_le0 (R : realType) (c k : R) (d : \bar R) :
  (0 < k)%R -> 0 <= d -> c%:E + k%:E * d * d <= c%:E -> d = 0.
Proof.
move=> k0 d0; rewrite -[X in _ <= X]adde0 lee_add2lE // => le0.
have : k%:E * d * d == 0.
  by rewrite eq_le le0 mule_ge0 // mule_ge0 // lee_fin ltW.
by rewrite !mule_eq0 eqe gt_eqF //= orbb => /eqP.
Qed.

(* The constant stays abstract (k) in the proof: deciding anything about the literal
   stability_t by evaluation would go through unary numbers. *)
Theorem minimiser_unique_of : measurable_stability_statement -> minimiser_unique_statement.
Proof.
move=> stab R A mA dA.
have k0 : (0 < ratr stability_t / 2192%:R :> R)%R.
  by apply: divr_gt0; [rewrite ltr0q; exact: stability_t_gt0 | rewrite ltr0n].
have := stab R A mA; rewrite dA => /(square_le0 k0 (distance_to_candidate_ge0 A)).
rewrite /distance_to_candidate; case: (leP (lambda (unit_difference A (@candidate_set R)))
  (lambda (unit_difference A (@candidate_swap_set R)))) => [_|_].
  by move=> ->; left.
by move=> ->; right.
Qed.
