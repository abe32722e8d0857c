(* The measure of the part of [0, 1] where two colourings differ, as a distance: it is a real
   number in [0, 1], symmetric, and obeys the triangle inequality (a point where X and Z
   differ is one where X and Y differ or where Y and Z differ). Hence the distance to the
   candidate moves by at most lambda((X Δ Y) ∩ [0, 1]) from X to Y. *)

From HB Require Import structures.
From mathcomp Require Import all_ssreflect all_algebra.
From mathcomp Require Import boolp classical_sets reals ereal signed topology normedtype.
From mathcomp Require Import sequences esum measure lebesgue_measure lebesgue_integral.
From Delta3 Require Import StatementMeasurable MeasurableBasics.

Set Implicit Arguments.
Unset Strict Implicit.
Unset Printing Implicit Defensive.

Import Order.TTheory GRing.Theory Num.Theory.
Local Open Scope classical_set_scope.
Local Open Scope ring_scope.

Section UnitDifference.
Variable R : realType.
Implicit Types X Y Z : set R.

Lemma unit_itv : [set x : R | in_unit_interval x] = [set` `[0, 1]].
Proof. by apply/seteqP; split => x; rewrite /= in_itv. Qed.

Lemma measurable_unit : measurable [set x : R | in_unit_interval x].
Proof. by rewrite unit_itv; exact: measurable_itv. Qed.

Lemma lambda_unit : lambda [set x : R | in_unit_interval x] = 1%E.
Proof. by rewrite unit_itv lambda_itv hlength_itv /= lte_fin ltr01 sube0. Qed.

Lemma measurable_unit_difference X Y : measurable X -> measurable Y ->
  measurable (unit_difference X Y).
Proof.
move=> mX mY; apply: measurableI; last exact: measurable_unit.
by apply: measurableU; apply: measurableD.
Qed.

Lemma unit_differenceC X Y : unit_difference X Y = unit_difference Y X.
Proof. by rewrite /unit_difference setUC. Qed.

Lemma unit_difference_le1 X Y : measurable X -> measurable Y ->
  (lambda (unit_difference X Y) <= 1)%E.
Proof.
move=> mX mY; rewrite -lambda_unit; apply: le_measure; rewrite ?inE.
- exact: measurable_unit_difference.
- exact: measurable_unit.
- by move=> x [].
Qed.

(* The distance as a real number. *)
Definition unit_distance X Y : R := fine (lambda (unit_difference X Y)).

Lemma unit_distanceE X Y : measurable X -> measurable Y ->
  lambda (unit_difference X Y) = (unit_distance X Y)%:E.
Proof.
move=> mX mY; rewrite /unit_distance fineK // ge0_fin_numE ?measure_ge0 //.
exact: le_lt_trans (unit_difference_le1 mX mY) (ltry _).
Qed.

Lemma unit_distance_ge0 X Y : 0 <= unit_distance X Y.
Proof. exact/fine_ge0/measure_ge0. Qed.

Lemma unit_distance_le1 X Y : measurable X -> measurable Y -> unit_distance X Y <= 1.
Proof. by move=> mX mY; rewrite -lee_fin -unit_distanceE // unit_difference_le1. Qed.

Lemma unit_distanceC X Y : unit_distance X Y = unit_distance Y X.
Proof. by rewrite /unit_distance unit_differenceC. Qed.

(* Subadditivity of lambda on two measurable sets: A ∪ B is A and B \ A, disjoint. *)
Lemma lambda_subU (A B : set R) : measurable A -> measurable B ->
  (lambda (A `|` B) <= lambda A + lambda B)%E.
Proof.
move=> mA mB; have -> : A `|` B = A `|` (B `\` A) by rewrite setDE setUIr setUCr setIT.
have mBA : measurable (B `\` A) by exact: measurableD.
rewrite measureU //; last by rewrite setDE setICA setICr setI0.
by rewrite lee_add2l // le_measure ?inE //; exact: subDsetl.
Qed.

Lemma unit_difference_triangle X Y Z :
  unit_difference X Z `<=` unit_difference X Y `|` unit_difference Y Z.
Proof.
move=> x [XZ ux]; have [xY|nxY] := pselect (Y x).
  case: XZ => [[xX nxZ]|[xZ nxX]]; [right; split; [left|] | left; split; [right|]] => //.
case: XZ => [[xX nxZ]|[xZ nxX]]; [left; split; [left|] | right; split; [right|]] => //.
Qed.

Lemma unit_distance_triangle X Y Z : measurable X -> measurable Y -> measurable Z ->
  unit_distance X Z <= unit_distance X Y + unit_distance Y Z.
Proof.
move=> mX mY mZ; rewrite -lee_fin EFinD -!unit_distanceE //.
apply: le_trans (lambda_subU _ _); last exact: measurable_unit_difference.
  by apply: le_measure; rewrite ?inE;
    [exact: measurable_unit_difference | apply: measurableU; exact: measurable_unit_difference
    | exact: unit_difference_triangle].
exact: measurable_unit_difference.
Qed.

(* The real distance to the candidate and its swap, for a measurable candidate. *)
Definition candidate_distance X : R :=
  Num.min (unit_distance X (@candidate_set R)) (unit_distance X (@candidate_swap_set R)).

Lemma measurable_candidate_swap : measurable (@candidate_set R) ->
  measurable (@candidate_swap_set R).
Proof. by move=> mC; apply: measurableD => //; exact: measurable_unit. Qed.

Lemma candidate_distanceE X : measurable (@candidate_set R) -> measurable X ->
  distance_to_candidate X = (candidate_distance X)%:E.
Proof.
move=> mC mX; rewrite /distance_to_candidate !unit_distanceE //;
  last exact: measurable_candidate_swap.
by rewrite minEFin.
Qed.

Lemma candidate_distance_ge0 X : 0 <= candidate_distance X.
Proof. by rewrite le_minr !unit_distance_ge0. Qed.

Lemma candidate_distance_le1 X : measurable (@candidate_set R) -> measurable X ->
  candidate_distance X <= 1.
Proof.
move=> mC mX; rewrite /candidate_distance le_minl unit_distance_le1 //.
Qed.

(* The distance to the candidate is 1-Lipschitz for the unit distance. *)
Lemma candidate_distance_lipschitz X Y : measurable (@candidate_set R) ->
  measurable X -> measurable Y ->
  candidate_distance X <= candidate_distance Y + unit_distance X Y.
Proof.
move=> mC mX mY; have mC' := measurable_candidate_swap mC.
rewrite /candidate_distance addr_minl le_minr !le_minl.
by apply/andP; split; apply/orP; [left | right]; rewrite addrC; exact: unit_distance_triangle.
Qed.

End UnitDifference.
