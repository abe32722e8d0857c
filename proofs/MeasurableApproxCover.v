(* Lebesgue measure from the inside of its definition: lambda is the outer measure built from
   the length of the intervals ]a, b], the infimum of the total length of countable covers by
   such intervals. So lambda is monotone and subadditive on every set, measurable or not, and a
   measurable set of finite measure is, up to e on each side, a finite union of intervals. *)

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

Section OuterLambda.
Variable R : realType.

Let hl := [the additive_measure _ _ of (@hlength R : set (ocitv_type R) -> _)].

(* lambda is, by definition, the outer measure of the interval length. *)
Let lambda_mu_ext (X : set R) : lambda X = mu_ext hl X.
Proof. by []. Qed.

Lemma lambda_le (X Y : set R) : X `<=` Y -> (lambda X <= lambda Y)%E.
Proof. by move=> XY; rewrite !lambda_mu_ext; exact: le_mu_ext. Qed.

Lemma lambda_bigcup (F : nat -> set R) :
  (lambda (\bigcup_k F k) <= \sum_(k <oo) lambda (F k))%E.
Proof. exact: (outer_measure_sigma_subadditive [the outer_measure _ _ of mu_ext hl]). Qed.

Lemma lambda_setU (X Y : set R) : (lambda (X `|` Y) <= lambda X + lambda Y)%E.
Proof.
have : (lambda (X `|` Y) <= lambda ((X `|` Y) `&` X) + lambda ((X `|` Y) `&` ~` X))%E.
  exact: (le_outer_measureIC [the outer_measure _ _ of mu_ext hl]).
rewrite setUK => /le_trans; apply; apply: lee_add => //.
by apply: lambda_le => x [[]].
Qed.

Lemma lambda_bigsetU (F : nat -> set R) n :
  (lambda (\big[setU/set0]_(k < n) F k) <= \sum_(k < n) lambda (F k))%E.
Proof.
elim: n => [|n ih]; first by rewrite !big_ord0 measure0.
rewrite !big_ord_recr /=; apply: le_trans (lambda_setU _ _) _.
exact: lee_add.
Qed.

(* A convergent series of nonnegative terms has tails below any e > 0 (the tail from n on
   written as the series of the terms of index at least n): its partial sums climb to within
   e of their supremum. *)
Lemma nneseries_tail (f : nat -> \bar R) (e : R) : (forall k, 0 <= f k)%E ->
  (\sum_(k <oo) f k < +oo)%E -> 0 < e ->
  exists n, (\sum_(k <oo) (if (n <= k)%N then f k else 0) <= e%:E)%E.
Proof.
move=> f0 foo e0.
have Sfin : (\sum_(k <oo) f k)%E \is a fin_num by rewrite ge0_fin_numE // nneseries_ge0.
have Ssup : (\sum_(k <oo) f k)%E = ereal_sup (range (fun n => \sum_(0 <= k < n) f k)%E).
  apply: cvg_lim => //; apply: ereal_nondecreasing_cvg.
  exact: (@ereal_nondecreasing_series _ _ xpredT).
move: (Sfin); rewrite Ssup => /(ub_ereal_sup_adherent e0) [_ [n _ <-]].
rewrite -Ssup big_mkord => lt; exists n.
rewrite -eseries_mkcond -ereal_series.
have split := nneseries_split n f0.
have Pfin : (\sum_(k < n) f k \is a fin_num)%E.
  rewrite ge0_fin_numE ?sume_ge0 // (le_lt_trans _ foo) // split lee_addl //.
  by rewrite ereal_series; exact: nneseries_ge0.
move: lt; rewrite lte_subl_addr // split lte_add2lE //.
exact: ltW.
Qed.

(* The definition at work: a set of finite measure has a cover by intervals ]a k, b k] of
   total length below lambda X + e. *)
Lemma lambda_cover (X : set R) (e : R) : (lambda X < +oo)%E -> 0 < e ->
  exists a b : nat -> R, X `<=` \bigcup_k `]a k, b k]%classic /\
    (\sum_(k <oo) lambda `]a k, b k]%classic < lambda X + e%:E)%E.
Proof.
move=> Xoo e0; have Xfin : lambda X \is a fin_num by rewrite ge0_fin_numE.
move: Xfin; rewrite lambda_mu_ext => Xfin.
have [_ [F [mF XF] <-]] := lb_ereal_inf_adherent e0 Xfin; move=> lt.
have /choice [p Fp] : forall k, exists p : R * R, F k = `]p.1, p.2]%classic.
  by move=> k; have [q _ <-] := mF k; exists q.
exists (fun k => (p k).1), (fun k => (p k).2); split.
  by move=> x /XF [k _]; rewrite Fp => Fx; exists k.
move: lt; rewrite -lambda_mu_ext; apply: le_lt_trans.
apply: lee_lim; do ?[exact: is_cvg_nneseries].
by apply: nearW => n; apply: lee_sum => k _; rewrite Fp lambda_itv.
Qed.

(* A finite union of intervals ]a i, b i], i < n. *)
Definition interval_union (a b : nat -> R) (n : nat) : set R :=
  [set x | exists2 i, (i < n)%N & a i < x <= b i].

(* A measurable set of finite measure is within e, on each side, of a finite union of
   intervals: those of a cover of total length below lambda X + e, up to an index past which
   the cover's length is below e. What the cover adds to X has measure below e since X is
   measurable; what the finite part misses lies in the tail of the cover. *)
Lemma interval_union_approx (X : set R) (e : R) :
  measurable X -> (lambda X < +oo)%E -> 0 < e ->
  exists a b n, (lambda (X `\` interval_union a b n) <= e%:E)%E /\
                (lambda (interval_union a b n `\` X) <= e%:E)%E.
Proof.
move=> mX Xoo e0; have [a [b [XF lt]]] := lambda_cover Xoo e0.
pose F k : set R := `]a k, b k]%classic.
have F0 k : (0 <= lambda (F k))%E by exact: measure_ge0.
have Xfin : lambda X \is a fin_num by rewrite ge0_fin_numE.
have Soo : (\sum_(k <oo) lambda (F k) < +oo)%E.
  by apply: lt_trans lt _; rewrite lte_add_pinfty // ltry.
have [n tail] := nneseries_tail F0 Soo e0.
exists a, b, n; split.
  apply: (@le_trans _ _ (lambda (\bigcup_k (if (n <= k)%N then F k else set0)))).
    apply: lambda_le => x [Xx nU]; have [k _ Fkx] := XF x Xx; exists k => //.
    case: (leqP n k) => [//|kn]; apply: nU; by exists k.
  apply: le_trans (lambda_bigcup _) _; apply: le_trans tail.
  rewrite le_eqVlt; apply/orP; left; apply/eqP; congr (lim _); apply/funext => m.
  by apply: eq_bigr => k _; case: ifP => // _; exact: measure0.
have mU : measurable (\bigcup_k F k).
  by apply: bigcupT_measurable => k; exact: measurable_itv.
apply: (@le_trans _ _ (lambda (\bigcup_k F k `\` X))).
  by apply: lambda_le => x [[i _ xi] nX]; split => //; exists i => //=; rewrite in_itv.
have := measureDI [the measure _ _ of @lambda R] mU mX.
rewrite setIidr // => eqU.
have : (lambda (\bigcup_k F k `\` X) + lambda X < lambda X + e%:E)%E.
  by rewrite -eqU; apply: le_lt_trans lt; exact: lambda_bigcup.
by rewrite addeC lte_add2lE // => /ltW.
Qed.

End OuterLambda.
