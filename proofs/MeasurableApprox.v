(* Every measurable colouring of [0, 1] is, up to any e > 0 of measure, a step colouring with
   finitely many cells. A measurable set X = A & [0, 1] of finite measure is within e/4 on
   each side of a finite union U of n intervals (MeasurableApproxCover), and U is within 2n/N
   of the step set of the N cells whose left end lies in U (MeasurableApproxSnap); N is taken
   with 2n/N <= e/2. *)

From HB Require Import structures.
From mathcomp Require Import all_ssreflect all_algebra.
From mathcomp Require Import boolp classical_sets reals ereal signed topology normedtype.
From mathcomp Require Import sequences esum measure lebesgue_measure lebesgue_integral.
From Delta3 Require Import StatementMeasurable MeasurableBasics.
From Delta3 Require Import MeasurableApproxCover MeasurableApproxSnap.

Set Implicit Arguments.
Unset Strict Implicit.
Unset Printing Implicit Defensive.

Import Order.TTheory GRing.Theory Num.Theory.
Local Open Scope classical_set_scope.
Local Open Scope ring_scope.

Section Triangle.
Variable R : realType.

(* Where A and a step set S differ on [0, 1], A differs from U or U from S. *)
Lemma unit_difference_split (A U S : set R) :
  unit_difference A S `<=`
    ((A `&` [set x | in_unit_interval x]) `\` U `|` U `\` (A `&` [set x | in_unit_interval x]))
    `|` unit_difference U S.
Proof.
move=> x [[[Ax nSx]|[Sx nAx]] Ix]; have [Ux|nUx] := pselect (U x).
- by right; split => //; left.
- by left; left.
- by left; right; split => // -[].
- by right; split => //; right.
Qed.

End Triangle.

(* A measurable colouring A differs on [0, 1] from some step colouring with N > 0 cells on a
   set of measure at most e. *)
Lemma step_approximation (R : realType) (A : set R) (e : R) : measurable A -> 0 < e ->
  exists N (s : 'I_N -> bool), (0 < N)%N /\ (lambda (unit_difference A (step_set s)) <= e%:E)%E.
Proof.
move=> mA e0; pose I : set R := [set x | in_unit_interval x].
have II : I = `[0, 1]%classic by apply/seteqP; split=> x; rewrite /= in_itv.
have mX : measurable (A `&` I) by apply: measurableI mA _; rewrite II; exact: measurable_itv.
have Xoo : (lambda (A `&` I) < +oo)%E.
  apply: le_lt_trans (lambda_le (@subIsetr _ A I)) _.
  by rewrite II lambda_itv hlength_itv /= lte_fin ltr01 ltry.
have e2 : 0 < e / 2 by rewrite divr_gt0.
have e4 : 0 < e / 2 / 2 by rewrite divr_gt0.
have [a [b [n [XU UX]]]] := interval_union_approx mX Xoo e4.
have c0 : 0 <= (2 * n)%:R / (e / 2) by rewrite divr_ge0 // ltW.
pose N := (Num.bound ((2 * n)%:R / (e / 2))).+1.
have N0 : (0 < N)%N by [].
exists N, (@snap R a b n N); split => //.
have UN : (2 * n)%:R / N%:R <= e / 2.
  rewrite ler_pdivr_mulr ?ltr0n // mulrC -ler_pdivr_mulr //.
  by apply/ltW; apply: lt_le_trans (archi_boundP c0) _; rewrite ler_nat leqnSn.
apply: le_trans (lambda_le (@unit_difference_split R A (interval_union a b n) _)) _.
apply: le_trans (lambda_setU _ _) _.
rewrite [e in leRHS]splitr EFinD; apply: lee_add.
  rewrite [e / 2]splitr EFinD.
  by apply: le_trans (lambda_setU _ _) _; apply: lee_add.
by apply: le_trans (snap_close a b n N0) _; rewrite lee_fin.
Qed.
