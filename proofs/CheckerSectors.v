(* The checker's soundness: check c m = true gives, for the rational data of c, the conditions of
   the continuum step (PsdBudget.v), hence Q(e) >= m / (R^2 D) |e|^2 on the admissible flips. *)

From mathcomp Require Import all_ssreflect all_algebra.
From mathcomp Require Import ssrZ zify.
From Coq Require Import ZArith.
From mathcomp Require Import ring.
From Delta3 Require Import Statement Value CandidateData Psd PsdSector PsdBudget Checker CheckerSound.
Set Implicit Arguments.
Unset Strict Implicit.
Unset Printing Implicit Defensive.
Import GRing.Theory Num.Theory.
Local Open Scope ring_scope.
Opaque fieldZ quad_rows field_table.
Section Cert.
Variable c : cert.
Definition Dq : rat := zq (c_D c).
Definition Rq : rat := zq (c_R c).
Definition Uq (i j : 'I_274) : rat := zq (get2 (c_U c) i j).
Definition Vq (i j : 'I_274) : rat := zq (get2 (c_V c) i j).
Definition NAq (i j : 'I_274) : rat := zq (tri (c_NA c) i j).
Definition NBq (i j : 'I_274) : rat := zq (tri (c_NB c) i j).
Definition etaq (i : 'I_274) : rat := zq (zget (c_eta c) i).
Definition Fq (F : seq (seq Z)) (i j : 'I_274) : rat := zq (get2 F i j).
Definition Pq (sym : bool) : 'I_274 -> 'I_274 -> rat :=
  if sym then @p_sym _ 274 Dq quad NAq NBq Uq Vq etaq else @p_anti _ 274 Dq quad NAq NBq Uq Vq.
Lemma quad_lo_lo (i j : 'I_274) : field_ok ->
  quad (lo i) (lo j) = zq (nth 0%Z (nth [::] quad_rows i) j).
Proof. by move=> ok; rewrite quad_Z // !lo_val. Qed.
Lemma quad_lo_hi (i j : 'I_274) : field_ok ->
  quad (lo i) (hi j) = zq (nth 0%Z (nth [::] quad_rows i) (547 - j)).
Proof. by move=> ok; rewrite quad_Z // lo_val hi_val_pred. Qed.
Lemma sector_entryE sym (i j : 'I_274) : field_ok ->
  zq (sector_entry c sym (nth [::] quad_rows i) i j) = Pq sym i j.
Proof.
move=> ok; rewrite /sector_entry /Pq.
case: sym; rewrite /p_sym /p_anti (quad_lo_lo i j ok) (quad_lo_hi i j ok);
  move: (nth 0%Z (nth [::] quad_rows i) j) (nth 0%Z (nth [::] quad_rows i) (547 - j)) => q q';
  rewrite /Dq /NAq /NBq /Uq /Vq /etaq !zqE; ring.
Qed.
Lemma Pq_sym sym : field_ok -> quad_ok -> symmetric (Pq sym).
Proof.
move=> ok qok i j.
have q1 : quad (lo i) (lo j) = quad (lo j) (lo i) by rewrite quad_sym.
have q2 : quad (lo i) (hi j) = quad (lo j) (hi i).
  by rewrite quad_sym -(quad_invariant_ok ok qok) rev_hi rev_lo.
have na : NAq i j = NAq j i by rewrite /NAq tri_sym.
have nb : NBq i j = NBq j i by rewrite /NBq tri_sym.
rewrite /Pq; case: sym; rewrite /p_sym /p_anti q1 q2 na nb; ring.
Qed.

Lemma triangle_size l (k : nat) : triangle_shape l -> (k < 274)%nat ->
  size (nth [::] l k) = k.+1.
Proof.
case/andP => /eqP sz /(all_nthP (0%nat, [::])) h lt.
move: (h k); rewrite size_zip size_iota sz minnn /half.
by rewrite nth_zip ?size_iota ?sz // nth_iota //= => /(_ lt)/eqP.
Qed.

Lemma square_size l (k : nat) : square_shape l -> (k < 274)%nat -> size (nth [::] l k) = 274%nat.
Proof.
case/andP => /eqP sz /(all_nthP [::]) h lt.
by apply/eqP/h; rewrite sz.
Qed.

(* Entry (i, j) of the residual that the checker computes. *)
Definition Resq (sym : bool) (F : seq (seq Z)) (i j : 'I_274) : rat :=
  zq (zget (residual_row c sym F (nth [::] quad_rows i) i) j).

Lemma residual_rowE sym F (i j : 'I_274) :
  field_ok -> triangle_shape F ->
  Rq ^+ 2 * Pq sym i j - 2 * Dq * gram (Fq F) i j = Resq sym F i j.
Proof.
move=> ok shF.
have jlt : (j < size (iota 0 half))%nat by rewrite size_iota; exact: ltn_ord.
rewrite /Resq /residual_row /zget (nth_map 0%nat _ _ jlt).
rewrite nth_iota; last exact: ltn_ord.
rewrite add0n zqB !zqM (sector_entryE sym i j ok).
rewrite (dot_sum _ _ (n := 274)); last first.
  rewrite (triangle_size shF (ltn_ord i)); exact: ltn_ord i.
rewrite zq2 /gram /Fq /Rq /Dq expr2.
reflexivity.
Qed.
Lemma row_marginE sym F (i : 'I_274) :
  slack (Resq sym F) i = zq (row_margin (residual_row c sym F (nth [::] quad_rows i) i) i).
Proof.
set r := residual_row _ _ _ _ _.
have szr : size r = 274%nat by rewrite size_map size_iota.
rewrite /row_margin zqB zqB zq_abs (zsum_sum (n := 274)); last by rewrite size_map szr.
rewrite (eq_bigr (fun j : 'I_274 => `|Resq sym F i j|)); last first.
  move=> j _; rewrite /zget (nth_map 0%Z); last by rewrite szr; exact: ltn_ord j.
  rewrite zq_abs; reflexivity.
rewrite (bigD1 i); last by [].
rewrite /slack.
have -> : Resq sym F i i = zq (zget r i) by [].
set S := \sum_(j < 274 | j != i) _; set d := zq (zget r i).
change (d - S = d - (`|d| + S - `|d|)).
ring.
Qed.

Lemma sector_bound sym F m : field_ok -> quad_ok -> triangle_shape F ->
  0 < Rq -> 0 <= Dq -> sector_ok c sym F m ->
  forall v, zq m / Rq ^+ 2 * (\sum_i v i ^+ 2) <= qform (Pq sym) v.
Proof.
move=> ok qok shF R0 D0 /allP sec v.
have h := @gram_residual_gershgorin _ 274 274 (Pq sym) (Resq sym F) (Fq F) Rq Dq (zq m) v (Pq_sym sym ok qok) R0 D0.
apply: h.
  move=> i j; exact: residual_rowE.
move=> i; rewrite row_marginE zq_le; apply: sec.
rewrite mem_iota add0n; exact: ltn_ord i.
Qed.

End Cert.

Lemma zq_gt0 b : (0 < b)%Z -> 0 < zq b.
Proof.
rewrite /zq ltr0z -{1}(int_of_ZK b); move: (int_of_Z b) => x; lia.
Qed.

(* a / b <= c / (r^2 d) from a (r r d) <= c b, for positive b, r, d. *)
Lemma zq_frac_le a b c r d : (0 < b)%Z -> (0 < r)%Z -> (0 < d)%Z ->
  (a * (r * r * d) <=? c * b)%Z -> zq a / zq b <= zq c / zq r ^+ 2 / zq d.
Proof.
move=> b0 r0 d0 le.
have rrd : (0 < r * r * d)%Z by apply: Z.mul_pos_pos => //; apply: Z.mul_pos_pos.
have -> : zq c / zq r ^+ 2 / zq d = zq c / zq (r * r * d) by rewrite !zqM expr2 !invfM !mulrA.
have b0' := zq_gt0 b0; have rrd' := zq_gt0 rrd.
rewrite ler_pdivr_mulr // mulrAC ler_pdivl_mulr // -!zqM zq_le.
exact: le.
Qed.

(* ---- Soundness. *)

Lemma Q_qform e : Q e = 2 * (\sum_u field_base u * e u) + qform quad e.
Proof.
rewrite /Q /qform; congr (_ + _); apply: eq_bigr => a _; apply: eq_bigr => b _.
Qed.

Theorem check_sound c m : check c m ->
  forall e : 'I_548 -> rat, admissible e ->
    zq m / zq (c_R c) ^+ 2 / zq (c_D c) * (\sum_u e u ^+ 2) <= Q e.
Proof.
case/and5P => m0 rok fok qok /and3P [/allP bud symok antiok] e [e01 esum].
move: rok; rewrite /ranges_ok.
case/and5P => D1 R1 shU shV /and5P [shNA shNB _ shFS /and5P [shFA U0 V0 NA0 /andP [NB0 eta0]]].
have D0 : 0 < Dq c by apply: Order.POrderTheory.lt_le_trans ltr01 _; rewrite -zq1 zq_le.
have R0 : 0 < Rq c by apply: Order.POrderTheory.lt_le_trans ltr01 _; rewrite -zq1 zq_le.
have data : continuum_data (m := 274) (Dq c) quad field_base (NAq c) (NBq c) (Uq c) (Vq c) (etaq c).
  apply: ContinuumData.
  - exact: D0.
  - exact: quad_invariant_ok fok qok.
  - exact: field_base_rev fok.
  - move=> i j; exact: tri_ge0 NA0.
  - move=> i j; exact: tri_ge0 NB0.
  - move=> i j; exact: get2_ge0 U0.
  - move=> i j; exact: get2_ge0 V0.
  - move=> i; exact: zget_ge0 eta0.
  move=> i.
  have iin : (nat_of_ord i) \in iota 0 half by rewrite mem_iota; exact: ltn_ord i.
  have := bud _ iin.
  rewrite /budget_ok -zq_le !zqE -/(Dq c) (field_base_Z fok).
  have szU : (size (nth [::] (c_U c) i) <= 274)%nat.
    rewrite (square_size shU (ltn_ord i)); exact: leqnn.
  have szV : (size (nth [::] (c_V c) i) <= 274)%nat.
    rewrite (square_size shV (ltn_ord i)); exact: leqnn.
  rewrite (zsum_sum szU) (zsum_sum szV).
  have -> : baseZ (lo i) = baseZ i by [].
  rewrite big_split; exact.
have := continuum_lower data (sector_bound fok qok shFS R0 (Order.POrderTheory.ltW D0) symok)
  (sector_bound fok qok shFA R0 (Order.POrderTheory.ltW D0) antiok) e01 esum.
rewrite Q_qform; exact.
Qed.
