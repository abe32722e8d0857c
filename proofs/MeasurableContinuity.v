(* M is continuous in the colouring: changing the colour on a set of measure d changes
   M by at most 4d. A pair monochromatic for S but not for A has one of its three points
   x, y, (x+y)/2 where A and S differ; the pairs with x there, or y there, have plane
   measure d each, and those with the midpoint there 2d, since for each x in [0, 1] the y
   with (x+y)/2 in a set D have measure 2 lambda(D). *)

From HB Require Import structures.
From mathcomp Require Import all_ssreflect all_algebra.
From mathcomp Require Import boolp classical_sets functions reals ereal signed topology normedtype.
From mathcomp Require Import sequences esum measure lebesgue_measure lebesgue_integral.
From Delta3 Require Import StatementMeasurable MeasurableBasics MeasurableMidpoint.

Set Implicit Arguments.
Unset Strict Implicit.
Unset Printing Implicit Defensive.

Import Order.TTheory GRing.Theory Num.Theory.
Local Open Scope classical_set_scope.
Local Open Scope ring_scope.

Section Continuity.
Variable R : realType.

Let I := [set x : R | in_unit_interval x].

(* lambda and plane as the measure structures the integral and le_measure expect. *)
Local Notation lam := [the measure _ _ of @lambda R].
Local Notation pl := [the measure _ _ of @plane R].

Lemma lambda_unit_interval : lambda I = 1%E.
Proof. by rewrite /I unit_interval_itv lambda_itv hlength_itv /= lte_fin ltr01 -EFinB subr0. Qed.

Lemma midpoint_unit_interval (x y : R) :
  in_unit_interval x -> in_unit_interval y -> in_unit_interval (midpoint x y).
Proof.
move=> /andP[x0 x1] /andP[y0 y1]; rewrite /in_unit_interval /midpoint.
by rewrite divr_ge0 ?addr_ge0 //= ler_pdivr_mulr // mul1r (ler_add x1 y1).
Qed.

(* Off the difference, on [0, 1], A and S give the same colour. *)
Lemma same_colour_off_difference (A S : set R) (z : R) :
  in_unit_interval z -> ~ unit_difference A S z -> (z \in A) = (z \in S).
Proof.
move=> Iz nD; case: (boolP (z \in A)) => zA; case: (boolP (z \in S)) => zS //.
all: exfalso; apply: nD.
- by split => //; left; split; [exact: set_mem | rewrite -notin_set].
- by split => //; right; split; [exact: set_mem | rewrite -notin_set].
Qed.

Lemma plane_le_union (X Y : set (R * R)) : measurable X -> measurable Y ->
  (plane (X `|` Y) <= plane X + plane Y)%E.
Proof.
move=> mX mY; have mXY : measurable ((X `|` Y) `\` X).
  by apply: measurableD => //; exact: measurableU.
rewrite -(setDUK (@subsetUl _ X Y)) measureU //; last by rewrite setDIK.
by rewrite lee_add2l // le_measure ?inE // => p [[]].
Qed.

(* The pairs of [0, 1]^2 whose midpoint lies in D. *)
Definition midpoint_in (D : set R) : set (R * R) :=
  [set p | [/\ in_unit_interval p.1, in_unit_interval p.2 & midpoint p.1 p.2 \in D]].

Lemma midpoint_in_measurable (D : set R) : measurable D -> measurable (midpoint_in D).
Proof.
move=> mD; have -> : midpoint_in D = (@fst R R @^-1` I) `&` (@snd R R @^-1` I)
    `&` ((fun p : R * R => midpoint p.1 p.2) @^-1` D).
  apply/seteqP; split => p /=; first by case=> a b /set_mem.
  by case=> -[a b] /mem_set.
have mI : measurable I := @measurable_unit_interval R.
apply: measurableI; first apply: measurableI.
- exact (@measurable_preimage R fst I (@measurable_fst R) mI).
- exact (@measurable_preimage R snd I (@measurable_snd R) mI).
- exact (@measurable_preimage R _ D (@measurable_midpoint R) mD).
Qed.

(* Fubini for the midpoint pairs: each slice x in [0, 1] has measure at most 2 lambda(D),
   the other slices are empty, and [0, 1] has measure 1. *)
Lemma plane_midpoint_in (D : set R) : measurable D ->
  (plane (midpoint_in D) <= 2%:E * lambda D)%E.
Proof.
move=> mD; have mB := midpoint_in_measurable mD.
have mI : measurable I := @measurable_unit_interval R.
pose f x := lambda (xsection (midpoint_in D) x).
have mf : measurable_fun setT f.
  exact: (measurable_fun_xsection (@lambda_sigma_finite R) (mem_set mB)).
have f0 x : (0 <= f x)%E by exact: measure_ge0.
have fI x : I x -> (f x <= 2%:E * lambda D)%E.
  move=> Ix; rewrite /f; apply: le_trans (midpoint_section x mD).
  apply: le_measure; rewrite ?inE.
  - exact: measurable_xsection.
  - exact: measurable_midpoint_section.
  - by move=> y; rewrite /xsection /= inE => -[].
change (plane (midpoint_in D)) with (\int[lam]_x f x)%E.
have -> : (\int[lam]_x f x = \int[lam]_(x in I) f x)%E.
  rewrite [RHS]integral_mkcond; apply: eq_integral => x _; rewrite /patch; case: ifPn => // xI.
  rewrite /f (_ : xsection _ x = set0) ?measure0 //; apply/seteqP; split => y //.
  by rewrite /xsection /= inE => -[Ix _ _]; move/negP: xI; apply; exact: mem_set.
have mfI : measurable_fun I f by exact: measurable_funS mf.
have c0 : forall x, I x -> (0 <= cst (2%:E * lambda D) x)%E.
  by move=> x _; rewrite mule_ge0 // lee_fin.
have := @ge0_le_integral _ _ R lam I mI f
  (cst (2%:E * lambda D)%E) (fun x _ => f0 x) mfI c0 (measurable_fun_cst _) fI.
move/le_trans; apply.
have lI : lam I = 1%E by exact: lambda_unit_interval.
by rewrite integral_cst // lI mule1.
Qed.

(* A pair monochromatic for S but for which x, y and (x+y)/2 all avoid the difference of A
   and S is monochromatic for A: the three points lie in [0, 1], where off the difference
   A and S agree. *)
Lemma monochromatic_cover (A S : set R) (D := unit_difference A S) :
  monochromatic S `<=` ((monochromatic A `|` D `*` I) `|` I `*` D) `|` midpoint_in D.
Proof.
move=> p [Ix Iy e1 e2]; have Im := midpoint_unit_interval Ix Iy.
have [Dx|nDx] := pselect (D p.1); first by left; left; right.
have [Dy|nDy] := pselect (D p.2); first by left; right.
have [Dm|nDm] := pselect (D (midpoint p.1 p.2)); first by right; split => //; exact: mem_set.
left; left; left; split => //.
- by rewrite (same_colour_off_difference Ix nDx) (same_colour_off_difference Im nDm).
- by rewrite (same_colour_off_difference Im nDm) (same_colour_off_difference Iy nDy).
Qed.

(* M S <= M A + 4 d with d the measure of the difference: cover the monochromatic set of S
   by that of A and the three sets of pairs with x, y or the midpoint in the difference,
   of plane measures d, d and at most 2d. *)
Lemma M_continuity (A S : set R) : measurable A -> measurable S ->
  (M S <= M A + 4%:E * lambda (unit_difference A S))%E.
Proof.
move=> mA mS; set D := unit_difference A S.
have mI : measurable I := @measurable_unit_interval R.
have mD : measurable D.
  by apply: measurableI => //; apply: measurableU; exact: measurableD.
have lD1 : (lambda D <= 1)%E.
  by rewrite -lambda_unit_interval le_measure ?inE //; exact: subIsetr.
have mmA := monochromatic_measurable mA.
have mX1 : measurable (D `*` I) by exact: measurableM.
have mX2 : measurable (I `*` D) by exact: measurableM.
have mX3 := midpoint_in_measurable mD.
have mU1 : measurable (monochromatic A `|` D `*` I) by exact: measurableU.
have mU2 : measurable ((monochromatic A `|` D `*` I) `|` I `*` D) by exact: measurableU.
have mU3 : measurable (((monochromatic A `|` D `*` I) `|` I `*` D) `|` midpoint_in D).
  exact: measurableU.
have e1 : plane (D `*` I) = lambda D by rewrite plane_rectangle // lambda_unit_interval mule1.
have e2 : plane (I `*` D) = lambda D by rewrite plane_rectangle // lambda_unit_interval mul1e.
rewrite !M_plane.
have := @le_measure _ _ _ pl _ _ (mem_set (monochromatic_measurable mS)) (mem_set mU3)
  (@monochromatic_cover A S).
move/le_trans; apply.
apply: (le_trans (plane_le_union mU2 mX3)).
apply: (le_trans (lee_add (plane_le_union mU1 mX2) (plane_midpoint_in mD))).
apply: (le_trans (lee_add2r _ (lee_add2r _ (plane_le_union mmA mX1)))).
rewrite e1 e2; move: (plane _) lD1 => p.
have : (0 <= lambda D)%E by exact: measure_ge0.
move: (lambda D) => l l0 l1.
have lfin : l \is a fin_num by rewrite ge0_fin_numE // (le_lt_trans l1) // ltey.
rewrite -(fineK lfin) -!addeA -!EFinM -!EFinD lee_add2l // lee_fin.
by rewrite !mulr_natl -!mulrS.
Qed.

End Continuity.
