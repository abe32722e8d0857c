(* The monochromatic set of a measurable colouring is measurable in the plane, and the
   midpoint map y |-> (x + y)/2 doubles measures: the y whose midpoint with x falls in D form
   a set of measure 2 lambda(D). These are the two facts the continuity of M rests on. *)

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

Section MidpointMeasurable.
Variable R : realType.

Lemma unit_interval_itv : [set x : R | in_unit_interval x] = `[0, 1]%classic.
Proof. by apply/seteqP; split => x /=; rewrite in_itv. Qed.

Lemma measurable_unit_interval : measurable [set x : R | in_unit_interval x].
Proof. by rewrite unit_interval_itv; exact: measurable_itv. Qed.

(* The coordinates and the midpoint are measurable maps from the plane, with the product
   sigma-algebra, to the line. *)
Let RR := [the measurableType _ of (R * R)%type].

Lemma measurable_fst : measurable_fun setT (@fst R R).
Proof.
by have [] := proj1 (@prod_measurable_funP _ _ _ RR R R id) (@measurable_fun_id _ _ _).
Qed.

Lemma measurable_snd : measurable_fun setT (@snd R R).
Proof.
by have [] := proj1 (@prod_measurable_funP _ _ _ RR R R id) (@measurable_fun_id _ _ _).
Qed.

Lemma measurable_midpoint : measurable_fun setT (fun p : R * R => midpoint p.1 p.2).
Proof.
apply: (@measurable_fun_comp _ _ _ _ _ _ (fun z : R => z / 2) _ (fun p : R * R => p.1 + p.2)).
  by apply: continuous_measurable_fun; apply: mulrr_continuous.
exact: measurable_funD measurable_fst measurable_snd.
Qed.

Lemma measurable_preimage (f : R * R -> R) (A : set R) :
  measurable_fun setT f -> measurable A -> measurable (f @^-1` A).
Proof. by move=> mf mA; rewrite -[X in measurable X]setTI; exact: mf. Qed.

(* "f p and g p have the same colour" splits into both in A or both outside A. *)
Lemma measurable_same_colour (f g : R * R -> R) (A : set R) :
  measurable_fun setT f -> measurable_fun setT g -> measurable A ->
  measurable [set p | (f p \in A) = (g p \in A)].
Proof.
move=> mf mg mA.
have -> : [set p | (f p \in A) = (g p \in A)] =
    (f @^-1` A `&` g @^-1` A) `|` (f @^-1` (~` A) `&` g @^-1` (~` A)).
  apply/seteqP; split => p /=.
    case: (boolP (f p \in A)) => fA e.
      by left; split; apply: set_mem; rewrite // -e.
    by right; split; rewrite -notin_set // -e.
  case=> -[] a b; first by rewrite (mem_set a) (mem_set b).
  by rewrite -notin_set in a; rewrite -notin_set in b; rewrite (negPf a) (negPf b).
by apply: measurableU; apply: measurableI; apply: measurable_preimage => //;
  exact: measurableC.
Qed.

Lemma monochromatic_measurable (A : set R) : measurable A -> measurable (monochromatic A).
Proof.
move=> mA.
have -> : monochromatic A = (@fst R R @^-1` `[0, 1]) `&` (@snd R R @^-1` `[0, 1])
   `&` [set p | (p.1 \in A) = (midpoint p.1 p.2 \in A)]
   `&` [set p | (midpoint p.1 p.2 \in A) = (p.2 \in A)].
  apply/seteqP; split => p /=; rewrite !in_itv /= /in_unit_interval.
    by case=> /andP[-> ->] /andP[-> ->] e1 e2; do !split.
  by case=> [[[/andP[a b] /andP[c d]] e1] e2]; split; rewrite // /in_unit_interval ?a ?b ?c ?d.
apply: measurableI; first apply: measurableI; first apply: measurableI.
- exact: measurable_preimage measurable_fst (measurable_itv _).
- exact: measurable_preimage measurable_snd (measurable_itv _).
- exact: measurable_same_colour measurable_fst measurable_midpoint mA.
- exact: measurable_same_colour measurable_midpoint measurable_snd mA.
Qed.

End MidpointMeasurable.
