(* Stability: the margin of the step bound grows with the square of the distance from the
   candidate and its colour swap. On the grid of 548 k cells (k even), t scores at least
   2 k^2 Q(e) more than the refined candidate c_k, e the flipped fraction of each candidate
   cell; the certificate gives Q(e) >= stability_t * sum_u e_u^2, and Cauchy-Schwarz over the
   548 cells gives sum_u e_u^2 >= (sum_u e_u)^2 / 548, with sum_u e_u the flipped fine cells
   over k. The colour swap keeps the score and brings the flips to at most half, and the
   refinement to the grid keeps the distance, so every step colouring has the margin; the
   finite lemma carries it to {0, ..., n-1}. *)

From mathcomp Require Import all_ssreflect all_algebra zify ring.
From Delta3 Require Import Statement Main FiniteCount FiniteBound FiniteRefine FiniteSwap StepsSwap.
From Delta3 Require Import StepsAssembly StepsGrid StepsLinear StepsCombine.

Set Implicit Arguments.
Unset Strict Implicit.
Unset Printing Implicit Defensive.

Import GRing.Theory Num.Theory Order.TTheory.

(* Cauchy-Schwarz against the all-ones vector, from sum_a sum_b (x_a - x_b)^2 >= 0. *)
Lemma sum_sqr_le n (x : 'I_n -> rat) :
  ((\sum_i x i) ^+ 2 <= n%:R * \sum_i x i ^+ 2)%R.
Proof.
have row a : (\sum_(b < n) (x a - x b) ^+ 2
              = n%:R * x a ^+ 2 + (\sum_i x i ^+ 2) - 2%:R * (x a * (\sum_i x i)))%R.
  rewrite (eq_bigr (fun b => x a ^+ 2 + x b ^+ 2 - 2%:R * x a * x b))%R; last by move=> b _; ring.
  rewrite sumrB big_split /= sumr_const card_ord -mulr_sumr -[(x a ^+ 2 *+ n)%R]mulr_natl.
  by move: (\sum_i x i ^+ 2)%R (\sum_i x i)%R (x a) => Sq S y; ring.
have all : (\sum_(a < n) \sum_(b < n) (x a - x b) ^+ 2
            = (n%:R * (\sum_i x i ^+ 2) - (\sum_i x i) ^+ 2) *+ 2)%R.
  rewrite (eq_bigr _ (fun a _ => row a)) sumrB big_split /= sumr_const card_ord.
  rewrite -[((\sum_i x i ^+ 2) *+ n)%R]mulr_natl -!mulr_sumr -mulr_suml.
  by move: (\sum_i x i ^+ 2)%R (\sum_i x i)%R => Sq S; ring.
have : (0 <= \sum_(a < n) \sum_(b < n) (x a - x b) ^+ 2 :> rat)%R.
  by apply: sumr_ge0 => a _; apply: sumr_ge0 => b _; apply: sqr_ge0.
by rewrite all pmulrn_lge0 // subr_ge0.
Qed.

(* Counting fine cells. *)
Lemma card_cast n m (h : n = m) (P : nat -> bool) :
  #|[pred i : 'I_n | P i]| = #|[pred i : 'I_m | P i]|.
Proof. by case: m / h. Qed.

Lemma card_sum L (P : nat -> bool) : #|[pred i : 'I_L | P i]| = \sum_(i < L) P i.
Proof. by rewrite -sum1_card big_mkcond /=; apply: eq_bigr => i _; rewrite inE; case: (P i). Qed.

(* Each cell of a grid of M cells is two cells of the grid of 2 M. *)
Lemma card_halves M (P : nat -> bool) :
  #|[pred i : 'I_(2 * M) | P (i %/ 2)]| = 2 * #|[pred i : 'I_M | P i]|.
Proof.
rewrite (card_sum _ (fun i => P (i %/ 2))) card_sum big_distrr /=.
rewrite (sum_blocks 2 M (fun i => nat_of_bool (P (i %/ 2)))).
apply: eq_bigr => a _.
rewrite (eq_bigr (fun _ => nat_of_bool (P a))); last by move=> p _; rewrite div_block.
by rewrite big_const_ord iter_addn_0 mulnC.
Qed.

(* On the grid of 548 k cells, k = 2 j even: the margin over c_k is at least stability_t / 274
   times the square of the number of fine cells where t differs from c_k. *)
Section Grid.

Variables (j : nat) (t : 'I_((2 * j) * 548) -> bool).
Variable j0 : 0 < j.

Local Notation k := (2 * j).
Local Notation ck := (refinement k candidate).
Local Notation F := #|[pred i | t i != ck i]|.

Lemma even_Q_bound :
  ((2 * k ^ 2)%N%:R * Q (flip_fraction t) <= (score t)%:R - (score ck)%:R :> rat)%R.
Proof.
apply: Q_bound_of_linear_bound; first by rewrite muln_gt0.
exact: linear_term_bound.
Qed.

Lemma flip_fraction_sum : (\sum_u flip_fraction t u = F%:R / k%:R :> rat)%R.
Proof. by rewrite /flip_fraction -mulr_suml -natr_sum -flips_in_blocks. Qed.

Lemma grid_stability : 2 * F <= k * 548 ->
  (stability_t * F%:R ^+ 2 <= (274 * score t)%N%:R - (274 * score ck)%N%:R :> rat)%R.
Proof.
move=> half; rewrite !natrM -mulrBr.
have k0 : 0 < k by rewrite muln_gt0.
have jq : (j%:R != 0 :> rat)%R by rewrite pnatr_eq0 -lt0n.
have cs := certificate_stability (flip_fraction_admissible k0 half).
have css := sum_sqr_le (flip_fraction t).
move: even_Q_bound cs css stability_t_ge0; rewrite flip_fraction_sum.
(* stability_t is a large literal: kept abstract, so that no tactic tries to evaluate it. *)
move: stability_t (Q _) (\sum_u flip_fraction t u ^+ 2)%R ((score t)%:R - (score ck)%:R)%R.
move=> T q Sq D Qb cs css t0.
have -> : (T * F%:R ^+ 2 = T * (k%:R ^+ 2 * (F%:R / k%:R) ^+ 2) :> rat)%R by field.
have step1 : (T * (k%:R ^+ 2 * (F%:R / k%:R) ^+ 2) <= k%:R ^+ 2 * 548%:R * (T * Sq) :> rat)%R.
  rewrite (_ : k%:R ^+ 2 * 548%:R * (T * Sq) = T * (k%:R ^+ 2 * (548%:R * Sq)))%R; last by ring.
  by apply: (ler_wpmul2l t0); apply: (ler_wpmul2l (sqr_ge0 _)).
have step2 : (k%:R ^+ 2 * 548%:R * q <= 274%:R * D :> rat)%R.
  rewrite (_ : k%:R ^+ 2 * 548%:R * q = 274%:R * ((2 * k ^ 2)%N%:R * q))%R; last first.
    by rewrite !(natrM, natrX); ring.
  exact: (ler_wpmul2l (ler0n _ _)).
apply: le_trans step1 (le_trans _ step2).
exact: (ler_wpmul2l (mulr_ge0 (sqr_ge0 _) (ler0n _ _))).
Qed.

End Grid.

(* The cells counted by differ_fraction, on the grid of 548 N cells. *)
Definition differ_count (N : nat) (s : 'I_N -> bool) (c : 'I_548 -> bool) : nat :=
  #|[pred i : 'I_(548 * N) | colour_at s (i %/ 548) != colour_at c (i %/ N)]|.

(* Fine cell i of the grid of 2 N * 548 cells lies in cell i / 2 of the grid of 548 N cells.
   So a colouring t of the finer grid that differs from the refined candidate exactly where s
   differs from c differs from it in twice the cells that differ_count counts. *)
Lemma differ_halves N (s : 'I_N -> bool) (c : 'I_548 -> bool) (t : 'I_((2 * N) * 548) -> bool) :
  (forall i : 'I_((2 * N) * 548), (t i != refinement (2 * N) candidate i)
     = (colour_at s (i %/ 2 %/ 548) != colour_at c (i %/ 2 %/ N))) ->
  #|[pred i | t i != refinement (2 * N) candidate i]| = 2 * differ_count s c.
Proof.
move=> h.
pose P m := colour_at s (m %/ 548) != colour_at c (m %/ N).
rewrite (@eq_card _ _ [pred i : 'I_((2 * N) * 548) | P (i %/ 2)]); last by move=> i; rewrite !inE h.
rewrite (@card_cast _ (2 * (548 * N)) _ (fun i => P (i %/ 2))); last by lia.
exact: card_halves.
Qed.

Theorem step_stability : step_stability_statement.
Proof.
move=> N s N0.
have h : (2 * 548) * N = (2 * N) * 548 by rewrite mulnAC.
(* s on the grid of 2 N * 548 cells, against the candidate refined to the same grid. *)
pose t1 := fun i : 'I_((2 * N) * 548) => colour_at s (i %/ (2 * 548)).
have st1 : score t1 = (2 * 548) ^ 2 * score s.
  by rewrite -score_refinement // -(score_cast h); apply: eq_score.
have [t' t'E half] := flips_at_most_half t1 (refinement (2 * N) candidate).
have st' : score t' = score t1 by case: t'E => ->; rewrite ?score_negate.
have [c [dc Fc]] : exists c, (distance s <= differ_fraction s c)%R
    /\ #|[pred i | t' i != refinement (2 * N) candidate i]| = 2 * differ_count s c.
  case: t'E => ->; [exists candidate | exists (fun u => ~~ candidate u)]; split.
  - by rewrite /distance le_minl lexx.
  - by apply: differ_halves => i; rewrite /t1 /refinement /= !divnMA.
  - by rewrite /distance le_minl lexx orbT.
  - apply: differ_halves => i; rewrite /t1 /refinement /= !divnMA colour_at_negate.
      by case: (colour_at s _); case: (colour_at candidate _).
    by rewrite -divnMA ltn_divLR ?muln_gt0 // [548 * _]mulnC; exact: ltn_ord.
have sc : 274 * score (refinement (2 * N) candidate) = 117 * ((2 * N) * 548) ^ 2.
  by apply: candidate_refined_value; rewrite muln_gt0.
have d0 : (0 <= distance s)%R by rewrite /distance le_minr /differ_fraction !divr_ge0 ?ler0n.
have N0q : (N%:R != 0 :> rat)%R by rewrite pnatr_eq0 -lt0n.
have p0 : (0 < ((2 * 548) ^ 2)%N%:R :> rat)%R by rewrite ltr0n expn_gt0.
(* stability_t is a large literal: kept abstract, so that no tactic tries to evaluate it; and
   from here on the context holds large numbers, which no `//` may try to evaluate either. *)
move: (grid_stability N0 half) stability_t_ge0; rewrite Fc st' st1 sc.
move: stability_t (distance s) d0 dc => T d d0 dc gs t0.
apply: le_trans (_ : _ <= T * (N ^ 2)%N%:R * differ_fraction s c ^+ 2)%R _.
  apply: (ler_wpmul2l (mulr_ge0 t0 (ler0n _ _))).
  by rewrite !expr2; apply: ler_pmul.
rewrite (_ : T * (N ^ 2)%N%:R * differ_fraction s c ^+ 2
             = T * (2 * differ_count s c)%N%:R ^+ 2 / ((2 * 548) ^ 2)%N%:R)%R; last first.
  by rewrite /differ_fraction -/(differ_count s c) !(natrM, natrX); field; exact: N0q.
rewrite (ler_pdivr_mulr _ _ p0).
apply: le_trans gs _; rewrite le_eqVlt; apply/orP; left; apply/eqP.
by rewrite !(natrM, natrX); ring.
Qed.

(* The finite lemma, as for progressions_bound: 16 count >= 2 score - 10 n. *)
Theorem progressions_stability : progressions_stability_statement.
Proof.
move=> [|N] chi.
  move: stability_t (distance chi) => T d.
  rewrite /count big_ord0 (exp0n (isT : 0 < 2)) !muln0 !mulr0n.
  move: (2192%:R : rat)%R (8%:R : rat)%R => a b.
  by rewrite !(mulr0, mul0r, add0r, subr0).
have /andP [lo _] := count_score_bounds chi.
have p2 := sqr_ge0 (\sum_(a < N.+1) alt a * x chi a).
have hn : 274 * score chi <= 2192 * count chi + 1370 * N.+1.
  by move: lo p2; rewrite !natrM; lia.
move: (step_stability chi (ltn0Sn _)); move: stability_t (distance chi) => T d hs.
rewrite (_ : (117 * N.+1 ^ 2)%N%:R / 2192%:R + T / 2192%:R * (N.+1 ^ 2)%N%:R * d ^+ 2
              - (5 * N.+1)%N%:R / 8%:R
             = ((117 * N.+1 ^ 2)%N%:R + T * (N.+1 ^ 2)%N%:R * d ^+ 2 - (1370 * N.+1)%N%:R)
               / 2192%:R)%R; last by rewrite !natrM; field.
rewrite (ler_pdivr_mulr _ _ lt0_2192) ler_subl_addr -natrM -natrD.
move: hs; rewrite ler_subr_addl => hs.
by apply: le_trans hs _; rewrite ler_nat [count chi * _]mulnC; exact: hn.
Qed.
