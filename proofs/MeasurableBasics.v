(* The facts about lambda and M that every measure-theoretic proof below starts from: lambda is
   a sigma-finite measure on the line, M(A) is the product measure of the monochromatic set,
   and lambda gives an interval its length. *)

From HB Require Import structures.
From mathcomp Require Import all_ssreflect all_algebra.
From mathcomp Require Import boolp classical_sets reals ereal signed topology normedtype.
From mathcomp Require Import sequences esum measure lebesgue_measure lebesgue_integral.
From Delta3 Require Import StatementMeasurable.

Set Implicit Arguments.
Unset Strict Implicit.
Unset Printing Implicit Defensive.

Import Order.TTheory GRing.Theory Num.Theory.
Local Open Scope classical_set_scope.
Local Open Scope ring_scope.

Section Basics.
Variable R : realType.

(* The measurable sets of R are, by definition, those of the sigma-algebra on which the
   Lebesgue measure is built, so its measure axioms carry over by conversion. *)
Let lambda0 : lambda set0 = 0%E :> \bar R.
Proof. exact: measure0. Qed.

Let lambda_ge0 (A : set R) : (0 <= lambda A)%E.
Proof. exact: measure_ge0. Qed.

Let lambda_sigma_additive : semi_sigma_additive (@lambda R).
Proof. exact: (@measure_semi_sigma_additive _ _ _ (@lebesgue_measure R)). Qed.

HB.instance Definition _ := isMeasure.Build _ R R (@lambda R)
  lambda0 lambda_ge0 lambda_sigma_additive.

Lemma lambda_sigma_finite : sigma_finite [set: R] (@lambda R).
Proof.
have [F FT Ffin] := Hahn_ext_sigma_finite (@hlength_sigma_sub_additive R) (@hlength_sigma_finite R).
by exists F.
Qed.

(* The plane measure: the product of lambda with itself. *)
Definition plane : set (R * R) -> \bar R := product_measure1 (@lambda R) lambda_sigma_finite.

HB.instance Definition _ := Measure.on plane.

Lemma M_plane (A : set R) : M A = plane (monochromatic A).
Proof. by []. Qed.

Lemma lambda_itv (i : interval R) : lambda ([set` i] : set R) = hlength [set` i].
Proof. exact: lebesgue_measure_itv. Qed.

Lemma plane_rectangle (A B : set R) : measurable A -> measurable B ->
  plane (A `*` B) = (lambda A * lambda B)%E.
Proof. exact: product_measure1E. Qed.

End Basics.
