(* The monochromatic set of a measurable colouring is measurable in the plane: it is cut out
   of [0, 1]^2 by the preimages of A under the three maps (x, y) |-> x, (x + y)/2, y, which are
   measurable for the product sigma-algebra, so M(A) is the plane measure of a measurable set
   and can be compared with rectangles. *)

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

Section Monochromatic.
Variable R : realType.

(* Both coordinates, and so their half sum, are measurable maps from the plane. *)
Let measurable_fst : measurable_fun setT (@fst R R).
Proof. by have /prod_measurable_funP[] := @measurable_fun_id _ _ [set: R * R]. Qed.

Let measurable_snd : measurable_fun setT (@snd R R).
Proof. by have /prod_measurable_funP[] := @measurable_fun_id _ _ [set: R * R]. Qed.

Let measurable_mid : measurable_fun setT (fun p : R * R => midpoint p.1 p.2).
Proof.
rewrite (_ : (fun p => _) = (fun p : R * R => 2^-1 * (fst p + snd p))); last first.
  by apply/funext => p; rewrite /midpoint mulrC.
by apply: measurable_funrM; apply: measurable_funD.
Qed.

Let measurable_preimage (f : R * R -> R) (B : set R) :
  measurable_fun setT f -> measurable B -> measurable (f @^-1` B).
Proof. by move=> mf mB; rewrite -[_ @^-1` _]setTI; apply: mf. Qed.

(* A pair is monochromatic when its three points are all in A or all outside A. *)
Lemma monochromatic_measurable (A : set R) : measurable A -> measurable (monochromatic A).
Proof.
move=> mA.
pose I := [set x : R | in_unit_interval x].
have mI : measurable I.
  rewrite (_ : I = [set` `[0, 1]]); first exact: measurable_itv.
  by apply/seteqP; split => x; rewrite /I /in_unit_interval /= in_itv.
pose X := @fst R R @^-1` A; pose Y := @snd R R @^-1` A.
pose Mi := (fun p : R * R => midpoint p.1 p.2) @^-1` A.
rewrite (_ : monochromatic A = (@fst R R @^-1` I `&` @snd R R @^-1` I) `&`
   ((X `&` Mi `&` Y) `|` (~` X `&` ~` Mi `&` ~` Y))).
  have mX : measurable X by exact: measurable_preimage.
  have mY : measurable Y by exact: measurable_preimage.
  have mM : measurable Mi by exact: measurable_preimage.
  apply: measurableI; first by apply: measurableI; exact: measurable_preimage.
  by apply: measurableU; apply: measurableI; try apply: measurableI;
    try apply: measurableC.
apply/seteqP; split => -[x y]; rewrite /monochromatic /X /Y /Mi /I /=.
  case=> Ix Iy; rewrite -![A _]in_setE.
  case: (x \in A); case: (midpoint x y \in A); case: (y \in A) => //= _ _; split => //;
    by [left | right; do !split].
case=> -[Ix Iy] [[[Ax Am] Ay]|[[Ax Am] Ay]]; split => //.
- by rewrite (mem_set Ax) (mem_set Am).
- by rewrite (mem_set Am) (mem_set Ay).
- by rewrite (memNset Ax) (memNset Am).
- by rewrite (memNset Am) (memNset Ay).
Qed.
End Monochromatic.
