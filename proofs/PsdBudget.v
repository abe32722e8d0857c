(* The multipliers of the continuum certificate on the admissible flips: e in [0, 1]^(2m)
   with sum_u e_u <= m. W, built from non-negative U, V, eta, is bounded above through the
   row budgets; N, non-negative, has a non-negative form. *)

From mathcomp Require Import all_ssreflect all_algebra.
From mathcomp Require Import ring.
From Delta3 Require Import Psd PsdSector.

Set Implicit Arguments.
Unset Strict Implicit.
Unset Printing Implicit Defensive.

Import Order.TTheory GRing.Theory Num.Theory.
Local Open Scope ring_scope.

Section Budget.

Variable R : realFieldType.

(* A double sum of entries plus their mirrors is twice the double sum. *)
Lemma sum_mirror n (g : 'I_n -> 'I_n -> R) :
  \sum_i \sum_j (g i j + g j i) = 2 * \sum_i \sum_j g i j.
Proof.
under eq_bigr do rewrite big_split.
by rewrite big_split /= [X in _ + X]exchange_big /= -mulr2n -mulr_natl.
Qed.

Variable m : nat.

(* W of the multipliers: W_ij = W_i'j' = U_ij + U_ji + eta_i + eta_j and
   W_ij' = W_i'j = V_ij + V_ji + eta_i + eta_j for i, j < m. *)
Definition rlt_W (U V : 'I_m -> 'I_m -> R) (eta : 'I_m -> R) : 'I_(m + m) -> 'I_(m + m) -> R :=
  refl_mat (fun i j => U i j + U j i + eta i + eta j) (fun i j => V i j + V j i + eta i + eta j).

(* The RLT budget: on e in [0, 1]^(2m) with sum_u e_u <= m, for non-negative U, V, eta whose
   rows satisfy m eta_i + sum_k (U_ik + V_ik) <= base_i D, with base invariant under the
   reflection, e^T W e <= 2 D sum_u base_u e_u. *)
Lemma rlt_budget (U V : 'I_m -> 'I_m -> R) (eta : 'I_m -> R) (base : 'I_(m + m) -> R)
    (d : R) (e : 'I_(m + m) -> R) :
  (forall u, 0 <= e u <= 1) -> \sum_u e u <= m%:R ->
  (forall i k, 0 <= U i k) -> (forall i k, 0 <= V i k) -> (forall i, 0 <= eta i) ->
  (forall i, m%:R * eta i + \sum_k (U i k + V i k) <= base (lo i) * d) ->
  (forall u, base (rev_ord u) = base u) ->
  qform (rlt_W U V eta) e <= 2 * d * \sum_u base u * e u.
Proof.
move=> e01 esum U0 V0 eta0 budget bsym.
pose x i := e (lo i); pose y i := e (hi i); pose s i := x i + y i.
have x0 i : 0 <= x i by case/andP: (e01 (lo i)).
have y0 i : 0 <= y i by case/andP: (e01 (hi i)).
have x1 i : x i <= 1 by case/andP: (e01 (lo i)).
have y1 i : y i <= 1 by case/andP: (e01 (hi i)).
have s0 i : 0 <= s i by rewrite addr_ge0.
(* g_ij: the half of the (i, j) and (j, i) terms that row i pays for. *)
pose g i j := U i j * (x i * x j + y i * y j) + V i j * (x i * y j + y i * x j)
              + eta i * s i * s j.
have -> : qform (rlt_W U V eta) e = 2 * \sum_i \sum_j g i j.
  rewrite qform_halves -sum_mirror; apply: eq_bigr => i _; apply: eq_bigr => j _.
  rewrite /rlt_W refl_mat_lolo refl_mat_lohi refl_mat_hilo refl_mat_hihi.
  rewrite /g /s /x /y; ring.
have -> : \sum_u base u * e u = \sum_i s i * base (lo i).
  rewrite sum_halves; apply: eq_bigr => i _.
  by rewrite /s /x /y -rev_lo bsym; ring.
rewrite -mulrA ler_pmul2l ?ltr0n // mulr_sumr; apply: ler_sum => i _.
have ssum : \sum_j s j <= m%:R.
  by apply: le_trans esum; rewrite sum_halves.
apply: le_trans (_ : s i * (m%:R * eta i + \sum_k (U i k + V i k)) <= _); last first.
  by rewrite mulrCA [d * _]mulrC; apply: ler_wpmul2l.
have xx j : x i * x j + y i * y j <= s i.
  by apply: ler_add; apply: ler_pimulr.
have xy j : x i * y j + y i * x j <= s i.
  by apply: ler_add; apply: ler_pimulr.
apply: le_trans (_ : \sum_j ((U i j + V i j) * s i + eta i * s i * s j) <= _).
  apply: ler_sum => j _; rewrite /g ler_add2r mulrDl.
  by apply: ler_add; apply: ler_wpmul2l; rewrite ?U0 ?V0 ?xx ?xy.
rewrite big_split /= -mulr_suml -mulr_sumr.
set A := \sum_k (U i k + V i k).
have -> : s i * (m%:R * eta i + A) = A * s i + eta i * s i * m%:R by ring.
by rewrite ler_add2l; apply: ler_wpmul2l; rewrite ?mulr_ge0.
Qed.

(* A non-negative N has e^T N e >= 0 on non-negative e (here N = refl_mat NA NB). *)
Lemma refl_mat_qform_ge0 (NA NB : 'I_m -> 'I_m -> R) (e : 'I_(m + m) -> R) :
  (forall i j, 0 <= NA i j) -> (forall i j, 0 <= NB i j) -> (forall u, 0 <= e u) ->
  0 <= qform (refl_mat NA NB) e.
Proof. by move=> A0 B0 e0; apply: qform_nonneg => //; apply: refl_mat_ge0. Qed.

(* Z = D quad - 2N + W of the continuum certificate, with N = refl_mat NA NB. *)
Definition cert_Z (D : R) (quad : 'I_(m + m) -> 'I_(m + m) -> R) (NA NB U V : 'I_m -> 'I_m -> R)
    (eta : 'I_m -> R) : 'I_(m + m) -> 'I_(m + m) -> R :=
  fun u v => D * quad u v - 2 * refl_mat NA NB u v + rlt_W U V eta u v.

(* Its two sectors, written out:
   p_sym_ij  = D (quad_ij + quad_ij') - 2 (NA + NB)_ij + (U + U^T + V + V^T)_ij + 2 (eta_i + eta_j),
   p_anti_ij = D (quad_ij - quad_ij') - 2 (NA - NB)_ij + (U + U^T - V - V^T)_ij. *)
Definition p_sym (D : R) (quad : 'I_(m + m) -> 'I_(m + m) -> R) (NA NB U V : 'I_m -> 'I_m -> R)
    (eta : 'I_m -> R) : 'I_m -> 'I_m -> R :=
  fun i j => D * (quad (lo i) (lo j) + quad (lo i) (hi j)) - 2 * (NA i j + NB i j)
             + (U i j + U j i + V i j + V j i) + 2 * (eta i + eta j).

Definition p_anti (D : R) (quad : 'I_(m + m) -> 'I_(m + m) -> R) (NA NB U V : 'I_m -> 'I_m -> R)
    : 'I_m -> 'I_m -> R :=
  fun i j => D * (quad (lo i) (lo j) - quad (lo i) (hi j)) - 2 * (NA i j - NB i j)
             + (U i j + U j i - V i j - V j i).

Lemma sector_sym_cert D quad NA NB U V eta i j :
  sector_sym (cert_Z D quad NA NB U V eta) i j = p_sym D quad NA NB U V eta i j.
Proof.
rewrite /sector_sym /cert_Z /rlt_W /p_sym !refl_mat_lolo !refl_mat_lohi; ring.
Qed.

Lemma sector_anti_cert D quad NA NB U V eta i j :
  sector_anti (cert_Z D quad NA NB U V eta) i j = p_anti D quad NA NB U V i j.
Proof.
rewrite /sector_anti /cert_Z /rlt_W /p_anti !refl_mat_lolo !refl_mat_lohi; ring.
Qed.

Lemma cert_Z_invariant D quad NA NB U V eta :
  reflect_invariant quad -> reflect_invariant (cert_Z D quad NA NB U V eta).
Proof.
by move=> hq u v; rewrite /cert_Z hq /rlt_W !refl_mat_invariant.
Qed.

(* The conditions on the data of a continuum certificate, other than the sectors' positivity:
   D > 0; quad and base reflection invariant; NA, NB, U, V, eta non-negative; the row budgets
   m eta_i + sum_k (U_ik + V_ik) <= base_i D. *)
Record continuum_data (D : R) (quad : 'I_(m + m) -> 'I_(m + m) -> R) (base : 'I_(m + m) -> R)
    (NA NB U V : 'I_m -> 'I_m -> R) (eta : 'I_m -> R) : Prop := ContinuumData {
  denom_gt0 : 0 < D;
  quad_invariant : reflect_invariant quad;
  base_invariant : forall u, base (rev_ord u) = base u;
  NA_ge0 : forall i j, 0 <= NA i j;
  NB_ge0 : forall i j, 0 <= NB i j;
  U_ge0 : forall i k, 0 <= U i k;
  V_ge0 : forall i k, 0 <= V i k;
  eta_ge0 : forall i, 0 <= eta i;
  row_budget : forall i, m%:R * eta i + \sum_k (U i k + V i k) <= base (lo i) * D
}.

(* The continuum step (section 2.7 of the soundness note): on e in [0, 1]^(2m) with
   sum_u e_u <= m, if the data satisfy continuum_data and both p_sym and p_anti have forms
   at least s |v|^2, then s / D * |e|^2 <= 2 sum_u base_u e_u + e^T quad e. *)
Theorem continuum_lower (D s : R) (quad : 'I_(m + m) -> 'I_(m + m) -> R)
    (base : 'I_(m + m) -> R) (NA NB U V : 'I_m -> 'I_m -> R) (eta : 'I_m -> R)
    (e : 'I_(m + m) -> R) :
  continuum_data D quad base NA NB U V eta ->
  (forall v, s * (\sum_i v i ^+ 2) <= qform (p_sym D quad NA NB U V eta) v) ->
  (forall v, s * (\sum_i v i ^+ 2) <= qform (p_anti D quad NA NB U V) v) ->
  (forall u, 0 <= e u <= 1) -> \sum_u e u <= m%:R ->
  s / D * (\sum_u e u ^+ 2) <= 2 * (\sum_u base u * e u) + qform quad e.
Proof.
case=> D0 hq hb NA0 NB0 U0 V0 eta0 budget ps pa e01 esum.
have e0 u : 0 <= e u by case/andP: (e01 u).
have hZ : s * (\sum_u e u ^+ 2) <= qform (cert_Z D quad NA NB U V eta) e.
  apply: sector_lower; first exact: cert_Z_invariant.
    by move=> v; rewrite (eq_qform _ (sector_sym_cert D quad NA NB U V eta)).
  by move=> v; rewrite (eq_qform _ (sector_anti_cert D quad NA NB U V eta)).
have hZ' : qform (cert_Z D quad NA NB U V eta) e =
    D * qform quad e + (- 2) * qform (refl_mat NA NB) e + qform (rlt_W U V eta) e.
  rewrite /qform !mulr_sumr -!big_split; apply: eq_bigr => u _ /=.
  rewrite !mulr_sumr -!big_split; apply: eq_bigr => v _ /=; rewrite /cert_Z; ring.
have hN := refl_mat_qform_ge0 NA0 NB0 e0.
have hW := rlt_budget e01 esum U0 V0 eta0 budget hb.
rewrite mulrAC ler_pdivr_mulr // [_ * D]mulrC.
apply: le_trans hZ _.
have -> : D * (2 * (\sum_u base u * e u) + qform quad e)
    = D * qform quad e + 0 + 2 * D * (\sum_u base u * e u) by ring.
rewrite hZ'; apply: ler_add hW.
by rewrite ler_add2l mulNr oppr_le0 mulr_ge0 ?ler0n.
Qed.

(* The continuum step with both sectors positive semidefinite:
   0 <= 2 sum_u base_u e_u + e^T quad e on the admissible flips. *)
Corollary continuum_nonneg (D : R) (quad : 'I_(m + m) -> 'I_(m + m) -> R)
    (base : 'I_(m + m) -> R) (NA NB U V : 'I_m -> 'I_m -> R) (eta : 'I_m -> R)
    (e : 'I_(m + m) -> R) :
  continuum_data D quad base NA NB U V eta ->
  (forall v, 0 <= qform (p_sym D quad NA NB U V eta) v) ->
  (forall v, 0 <= qform (p_anti D quad NA NB U V) v) ->
  (forall u, 0 <= e u <= 1) -> \sum_u e u <= m%:R ->
  0 <= 2 * (\sum_u base u * e u) + qform quad e.
Proof.
move=> ok ps pa e01 esum.
have := continuum_lower (s := 0) ok _ _ e01 esum.
rewrite !mul0r; apply=> v; rewrite mul0r; [exact: ps | exact: pa].
Qed.

End Budget.
