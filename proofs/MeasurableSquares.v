(* M of a step colouring against its pairs of cells. The square of a pair of cells (a, b) is
   the product of the two cells; the squares of distinct pairs are disjoint and each has plane
   measure 1/N^2. The square of a good pair lies in the monochromatic set, and the
   monochromatic set lies in the squares of the touching pairs up to the null set of pairs
   with a coordinate equal to 1, so good/N^2 <= M <= touching/N^2. *)

From HB Require Import structures.
From mathcomp Require Import all_ssreflect all_algebra zify.
From mathcomp Require Import boolp classical_sets reals ereal signed topology normedtype.
From mathcomp Require Import sequences esum measure lebesgue_measure lebesgue_integral.
From Delta3 Require Import Statement FiniteRefine FiniteGood.
From Delta3 Require Import StatementMeasurable MeasurableBasics MeasurableMonochromatic.

Set Implicit Arguments.
Unset Strict Implicit.
Unset Printing Implicit Defensive.

Import Order.TTheory GRing.Theory Num.Theory.
Local Open Scope classical_set_scope.
Local Open Scope ring_scope.

Section Cells.
Variable R : realType.

(* Cell u of the grid of N cells, [u/N, (u+1)/N); for u >= N it lies beyond [0, 1). *)
Definition cell (N u : nat) : set R := [set x | u%:R / N%:R <= x < u.+1%:R / N%:R].

Lemma cellE N u x : (0 < N)%N -> cell N u x <-> u%:R <= x * N%:R < u.+1%:R.
Proof.
move=> N0; have N0' : 0 < N%:R :> R by rewrite ltr0n.
by rewrite /cell /= ler_pdivr_mulr // ltr_pdivl_mulr.
Qed.

Lemma cell_inj N u v x : (0 < N)%N -> cell N u x -> cell N v x -> u = v.
Proof.
move=> N0 /(cellE _ _ N0)/andP[ux xu] /(cellE _ _ N0)/andP[vx xv].
have uv : (u < v.+1)%N by rewrite -(ltr_nat R) (le_lt_trans ux).
have vu : (v < u.+1)%N by rewrite -(ltr_nat R) (le_lt_trans vx).
by apply/eqP; rewrite eqn_leq -ltnS uv -ltnS vu.
Qed.

Lemma cell_of N x : (0 < N)%N -> 0 <= x < 1 -> exists u : 'I_N, cell N u x.
Proof.
move=> N0 /andP[x0 x1].
pose P n := (n%:R <= x * N%:R :> R).
have exP : exists n, P n by exists 0%N; rewrite /P mulr_ge0.
have ubP n : P n -> (n <= N)%N.
  move=> Pn; rewrite -(ler_nat R) (le_trans Pn) //.
  by rewrite -[X in _ <= X]mul1r ler_pmul2r ?ltr0n // ltW.
have [u Pu umax] := ex_maxnP exP ubP.
have uN : (u < N)%N.
  by rewrite -(ltr_nat R) (le_lt_trans Pu) // -[X in _ < X]mul1r ltr_pmul2r ?ltr0n.
exists (Ordinal uN); apply/cellE => //=; rewrite [_ <= _]Pu /=.
by rewrite ltNge; apply/negP => /umax; rewrite ltnn.
Qed.

Lemma cell_unit N u x : (u < N)%N -> cell N u x -> 0 <= x < 1.
Proof.
move=> uN; have N0 : (0 < N)%N by exact: leq_ltn_trans uN.
have N0' : 0 < N%:R :> R by rewrite ltr0n.
move/(cellE _ _ N0)/andP => [ux xu]; apply/andP; split.
  by rewrite -(pmulr_lge0 _ N0') (le_trans _ ux).
by rewrite -(ltr_pmul2r N0') mul1r (lt_le_trans xu) // ler_nat.
Qed.

Lemma cell_itv N u : cell N u = [set` `[u%:R / N%:R, u.+1%:R / N%:R[] :> set R.
Proof. by apply/seteqP; split => x; rewrite /cell /= in_itv. Qed.

Lemma measurable_cell N u : measurable (cell N u).
Proof. by rewrite cell_itv; exact: measurable_itv. Qed.

Lemma lambda_cell N u : (0 < N)%N -> lambda (cell N u) = (N%:R^-1)%:E.
Proof.
move=> N0; have N0' : 0 < N%:R^-1 :> R by rewrite invr_gt0 ltr0n.
rewrite cell_itv lambda_itv hlength_itv /= lte_fin ltr_pmul2r // ltr_nat ltnSn.
by rewrite -EFinB -mulrBl mulrSr addrAC subrr add0r mul1r.
Qed.

Lemma colour_at_ord N (s : 'I_N -> bool) (u : 'I_N) : colour_at s u = s u.
Proof. by rewrite /colour_at valK. Qed.

(* A point of cell u has the colour of cell u (none beyond the last cell). *)
Lemma in_step_set N (s : 'I_N -> bool) u x : (0 < N)%N -> cell N u x ->
  (x \in step_set s) = colour_at s u.
Proof.
move=> N0 ux; apply/idP/idP.
  move/set_mem => [v [sv vlo vhi]].
  have vx : cell N v x by rewrite /cell /= vlo vhi.
  by rewrite (cell_inj N0 ux vx) colour_at_ord.
rewrite /colour_at; case: insubP => // v _ vu sv; apply/mem_set.
by exists v; move: ux; rewrite /cell /= -vu => /andP[].
Qed.

(* A step set as a countable union of cells, whence measurable. *)
Lemma step_set_cells N (s : 'I_N -> bool) :
  step_set s = \bigcup_n (if colour_at s n then cell N n else set0) :> set R.
Proof.
apply/seteqP; split => x.
  by move=> [u [su lo hi]]; exists u => //; rewrite colour_at_ord su /cell /= lo hi.
move=> [n _]; rewrite /colour_at; case: insubP => // u _ <-.
by case: ifP => // su /andP[lo hi]; exists u.
Qed.

Lemma step_set_measurable N (s : 'I_N -> bool) : measurable (@step_set R N s).
Proof.
rewrite step_set_cells; apply: bigcupT_measurable => n.
by case: ifP => _; [exact: measurable_cell | exact: measurable0].
Qed.

(* Fine cell i of the grid of k N cells lies in coarse cell i / k. *)
Lemma cell_refine N k i x :
  (0 < N)%N -> (0 < k)%N -> cell (k * N) i x -> cell N (i %/ k) x.
Proof.
move=> N0 k0; have kN0 : (0 < k * N)%N by rewrite muln_gt0 k0.
have k0' : 0 < k%:R :> R by rewrite ltr0n.
move/(cellE _ _ kN0)/andP => [lo hi]; apply/(cellE _ _ N0).
rewrite -(ler_pmul2r k0') -(ltr_pmul2r k0') -!natrM -mulrA -natrM [(N * k)%N]mulnC.
by rewrite (le_trans _ lo) ?(lt_le_trans hi) // ler_nat ?leq_trunc_div ?ltn_ceil.
Qed.

Lemma step_set_refinement k N (s : 'I_N -> bool) : (0 < k)%N ->
  @step_set R _ (refinement k s) = @step_set R N s.
Proof.
move=> k0; case: (posnP N) => [N0 | N0].
  by subst N; apply/seteqP; split => x [[m mlt]]; exfalso; move: mlt; rewrite ?muln0.
have kN0 : (0 < k * N)%N by rewrite muln_gt0 k0.
apply/seteqP; split => x.
  move=> [i [ri lo hi]]; have ix : cell (k * N) i x by rewrite /cell /= lo hi.
  by move: ri; rewrite /refinement -(in_step_set s N0 (cell_refine N0 k0 ix)) => /set_mem.
move=> [u [su lo hi]]; have ux : cell N u x by rewrite /cell /= lo hi.
have [i ix] := cell_of kN0 (cell_unit (ltn_ord u) ux).
suff : x \in @step_set R _ (refinement k s) by move/set_mem.
rewrite (in_step_set _ kN0 ix) colour_at_ord /refinement.
by rewrite (cell_inj N0 (cell_refine N0 k0 ix) ux) colour_at_ord.
Qed.

(* The midpoint of a point of cell a and a point of cell b lies in cell (a+b)/2 or
   (a+b+1)/2, rounded down. *)
Lemma midpoint_cell N a b x y : (0 < N)%N -> cell N a x -> cell N b y ->
  cell N (a + b)./2 (midpoint x y) \/ cell N (a + b).+1./2 (midpoint x y).
Proof.
move=> N0 /(cellE _ _ N0)/andP[ax xa] /(cellE _ _ N0)/andP[yb yb'].
have z2 : midpoint x y * N%:R * 2 = x * N%:R + y * N%:R.
  by rewrite /midpoint mulrAC divfK ?pnatr_eq0 // mulrDl.
have lo : (a + b)%:R <= midpoint x y * N%:R * 2 by rewrite z2 natrD ler_add.
have hi : midpoint x y * N%:R * 2 < (a + b).+2%:R.
  have -> : ((a + b).+2 = a.+1 + b.+1)%N by rewrite addnS addSn.
  by rewrite z2 natrD ltr_add.
have two : 0 < 2 :> R by [].
have ab := odd_double_half (a + b); rewrite [(a + b).+1./2]/= uphalf_half.
case: (ltP (midpoint x y * N%:R) (a + b)./2.+1%:R) => zh; [left | right];
  apply/(cellE _ _ N0); apply/andP; split => //.
- by rewrite -(ler_pmul2r two) (le_trans _ lo) // -natrM ler_nat; lia.
- by rewrite (le_trans _ zh) // ler_nat; case: (odd _).
- by rewrite -(ltr_pmul2r two) (lt_le_trans hi) // -natrM ler_nat; lia.
Qed.

End Cells.

Section Squares.
Variable R : realType.

(* The plane measure of a finite union of pairwise disjoint measurable sets. *)
Lemma plane_bigsetU (I : eqType) (r : seq I) (P : pred I) (F : I -> set (R * R)) :
  uniq r -> (forall i, measurable (F i)) ->
  {in r &, forall i j, i != j -> F i `&` F j = set0} ->
  plane (\big[setU/set0]_(i <- r | P i) F i) = (\sum_(i <- r | P i) plane (F i))%E.
Proof.
elim: r => [|i r IH] /=; first by rewrite !big_nil measure0.
case/andP => ir ur mF dF; rewrite !big_cons.
have {}IH : plane (\big[setU/set0]_(j <- r | P j) F j) =
             (\sum_(j <- r | P j) plane (F j))%E.
  by apply: IH => // j k jr kr; apply: dF; rewrite inE ?jr ?kr orbT.
case: (P i) => //; rewrite measureU //.
- by congr (_ + _)%E; exact: IH.
- exact: bigsetU_measurable.
(* F i is disjoint from every F j with j in r, as i is not in r. *)
rewrite big_seq_cond; elim/big_rec: _ => [|j X /andP[jr _] FX]; first by rewrite setI0.
rewrite setIUr FX setU0 dF ?inE ?eqxx ?jr ?orbT //.
by apply: contraNneq ir => ->.
Qed.

(* The pairs on the lines x = 1 and y = 1, a plane null set. *)
Definition edge : set (R * R) := ([set 1] `*` setT) `|` (setT `*` [set 1]).

Lemma measurable_edge : measurable edge.
Proof. by apply: measurableU; apply: measurableM => //; exact: measurable_set1. Qed.

Lemma plane_edge : plane edge = 0%E.
Proof.
have line0 : lambda [set 1 : R] = 0%E by exact: lebesgue_measure_set1.
have h : plane ([set 1 : R] `*` [set: R]) = 0%E.
  by rewrite plane_rectangle // line0 mul0e.
have v : plane ([set: R] `*` [set 1 : R]) = 0%E.
  by rewrite plane_rectangle // line0 mule0.
have hv : plane (([set 1 : R] `*` [set: R]) `&` ([set: R] `*` [set 1 : R])) = 0%E.
  apply: (subset_measure0 _ _ (@subIsetl _ _ _) h).
  - by apply: measurableI; apply: measurableM.
  - exact: measurableM.
have hfin : (plane ([set 1%R : R] `*` [set: R]) < +oo)%E by rewrite h ltry.
rewrite /edge measureUfinl //; try (by apply: measurableM); try exact: hfin.
transitivity (0 + 0 - 0 : \bar R)%E; last by rewrite oppe0 !adde0.
by congr (_ + _ - _)%E; [exact: h | exact: v | exact: hv].
Qed.

Variable N : nat.
Variable N0 : (0 < N)%N.

Definition square (p : 'I_N * 'I_N) : set (R * R) := cell N p.1 `*` cell N p.2.

Lemma measurable_square p : measurable (square p).
Proof. by apply: measurableM; exact: measurable_cell. Qed.

Lemma plane_square p : plane (square p) = ((N ^ 2)%:R^-1)%:E.
Proof.
rewrite /square plane_rectangle; try exact: measurable_cell.
transitivity ((N%:R^-1 : R)%:E * (N%:R^-1 : R)%:E)%E.
  by congr (_ * _)%E; exact: lambda_cell.
by rewrite -EFinM -invfM -expr2 -natrX.
Qed.

Lemma square_disjoint p q : p != q -> square p `&` square q = set0.
Proof.
move=> pq; apply/seteqP; split => // -[x y] [[/= xp yp] [/= xq yq]].
move/negP: pq; apply; move: p q xp yp xq yq => [a b] [c d] /= xa yb xc yd.
by rewrite (ord_inj (cell_inj N0 xa xc)) (ord_inj (cell_inj N0 yb yd)).
Qed.

(* The squares of the pairs in P cover a plane measure of #|P| / N^2. *)
Lemma plane_squares (P : pred ('I_N * 'I_N)) :
  plane (\big[setU/set0]_(p | P p) square p) = (#|P|%:R / (N ^ 2)%:R)%:E.
Proof.
rewrite plane_bigsetU ?index_enum_uniq //; last first.
- by move=> p q _ _; exact: square_disjoint.
- exact: measurable_square.
under eq_bigr do rewrite plane_square.
by rewrite sumEFin (eq_bigl (fun p => p \in P)) // sumr_const mulr_natl.
Qed.

(* good and touching count the pairs of cells they hold for. *)
Lemma sum_pairs_card (f : 'I_N -> 'I_N -> bool) :
  (\sum_(a < N) \sum_(b < N) f a b)%N = #|[pred p : 'I_N * 'I_N | f p.1 p.2]|.
Proof.
rewrite pair_bigA /= -sum1_card [RHS]big_mkcond /=.
by apply: eq_bigr => p _; rewrite inE; case: (f _ _).
Qed.

Lemma in_bigsetU (I : eqType) (r : seq I) (P : pred I) (F : I -> set (R * R)) i z :
  i \in r -> P i -> F i z -> (\big[setU/set0]_(j <- r | P j) F j) z.
Proof.
elim: r => [|j r IH] //; rewrite inE big_cons => /predU1P[<- Pi Fz | ir Pi Fz].
  by rewrite Pi; left.
by case: (P j); [right|]; exact: IH.
Qed.

Variable s : 'I_N -> bool.

Let S := @step_set R N s.

Lemma unit_cell (u : 'I_N) (x : R) : cell N u x -> in_unit_interval x.
Proof. by move/(cell_unit (ltn_ord u))/andP => [x0 /ltW x1]; apply/andP. Qed.

(* The square of a good pair lies in the monochromatic set. *)
Lemma good_square p : good_pair s p.1 p.2 -> square p `<=` monochromatic S.
Proof.
case: p => a b /= /and3P[/eqP ab /eqP h1 /eqP h2] [x y] [/= xa yb].
rewrite /monochromatic /S /= (in_step_set s N0 xa) (in_step_set s N0 yb) !colour_at_ord.
split; try exact: unit_cell xa; try exact: unit_cell yb;
  by case: (midpoint_cell N0 xa yb) => mc; rewrite (in_step_set s N0 mc) ?h1 ?h2.
Qed.

(* A monochromatic pair off the lines x = 1 and y = 1 lies in the square of a touching
   pair. *)
Lemma monochromatic_touching :
  monochromatic S `<=` (\big[setU/set0]_(p | touching_pair s p.1 p.2) square p) `|` edge.
Proof.
move=> [x y] [/= /andP[x0 x1] /andP[y0 y1] exm emy].
have [->|xn1] := eqVneq x 1; first by right; left.
have [->|yn1] := eqVneq y 1; first by right; right.
have [a xa] : exists a : 'I_N, cell N a x.
  by apply: cell_of N0 _; rewrite x0 lt_neqAle xn1 x1.
have [b yb] : exists b : 'I_N, cell N b y.
  by apply: cell_of N0 _; rewrite y0 lt_neqAle yn1 y1.
left; apply: (@in_bigsetU _ _ _ _ (a, b)); rewrite ?mem_index_enum //.
move: exm emy; rewrite /S (in_step_set s N0 xa) (in_step_set s N0 yb) !colour_at_ord.
rewrite /touching_pair /=.
by case: (midpoint_cell N0 xa yb) => mc; rewrite (in_step_set s N0 mc) => -> <-;
  rewrite !eqxx ?orbT.
Qed.

End Squares.

(* The squares of the good pairs lie in the monochromatic set. *)
Lemma M_step_good R N (s : 'I_N -> bool) : (0 < N)%N ->
  (((good s)%:R / (N ^ 2)%:R)%:E <= M (@step_set R N s))%E.
Proof.
move=> N0; rewrite M_plane /good sum_pairs_card -(plane_squares R N0).
apply: le_measure; rewrite ?inE.
- by apply: bigsetU_measurable => p _; exact: measurable_square.
- by apply: monochromatic_measurable; exact: step_set_measurable.
elim/big_rec: _ => [|p X gp XS]; first exact: sub0set.
by rewrite subUset; split => //; exact: good_square.
Qed.

(* The monochromatic set is the part inside the squares of the touching pairs plus a part of
   the null edge. *)
Lemma M_step_touching R N (s : 'I_N -> bool) : (0 < N)%N ->
  (M (@step_set R N s) <= ((touching s)%:R / (N ^ 2)%:R)%:E)%E.
Proof.
move=> N0; rewrite M_plane.
set mono := monochromatic _.
set U := \big[setU/set0]_(p | touching_pair s p.1 p.2) @square R N p.
have mm : measurable mono.
  by apply: monochromatic_measurable; exact: step_set_measurable.
have mU : measurable U by apply: bigsetU_measurable => p _; exact: measurable_square.
have dI : plane mono = (plane (mono `\` U) + plane (mono `&` U))%E by exact: measureDI.
have d0 : plane (mono `\` U) = 0%E.
  apply: (subset_measure0 _ (@measurable_edge R) _ (@plane_edge R)).
  - exact: measurableD.
  - by move=> z [/(monochromatic_touching N0) [] // Uz]; apply.
have pU : plane U = ((touching s)%:R / (N ^ 2)%:R)%:E.
  by rewrite /U plane_squares // /touching sum_pairs_card.
by rewrite dI d0 add0e -pU; exact: measureIr.
Qed.

