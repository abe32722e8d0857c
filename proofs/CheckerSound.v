(* The checker of Checker.v is sound: check c m = true gives the continuum step's hypotheses
   for the rational data of c, hence Q(e) >= m / (R^2 D) |e|^2 on the admissible flips. *)

From mathcomp Require Import all_ssreflect all_algebra.
From mathcomp Require Import ssrZ zify ring.
From Coq Require Import ZArith.
From Bignums Require Import BigZ.
From Delta3 Require Import Statement Value CandidateData Psd PsdSector PsdBudget Checker.

Set Implicit Arguments.
Unset Strict Implicit.
Unset Printing Implicit Defensive.

Import GRing.Theory Num.Theory.
Local Open Scope ring_scope.

(* ---- Binary integers and bignums as rationals. *)

Definition zq (z : Z) : rat := (int_of_Z z)%:~R.
Definition toQ (x : BigZ.t) : rat := zq (BigZ.to_Z x).

Lemma zqD a b : zq (a + b)%Z = zq a + zq b.
Proof.
rewrite /zq.
have -> : int_of_Z (a + b)%Z = int_of_Z a + int_of_Z b := rmorphD ZInstances.int_of_Z_rmorphism a b.
by rewrite intrD.
Qed.

Lemma zqN a : zq (- a)%Z = - zq a.
Proof.
rewrite /zq.
have -> : int_of_Z (- a)%Z = - int_of_Z a := rmorphN ZInstances.int_of_Z_rmorphism a.
by rewrite mulrNz.
Qed.

Lemma zqB a b : zq (a - b)%Z = zq a - zq b.
Proof. by rewrite /Z.sub zqD zqN. Qed.

Lemma zqM a b : zq (a * b)%Z = zq a * zq b.
Proof.
rewrite /zq.
have -> : int_of_Z (a * b)%Z = int_of_Z a * int_of_Z b := rmorphM ZInstances.int_of_Z_rmorphism a b.
by rewrite intrM.
Qed.

Lemma zq0 : zq 0 = 0. Proof. by []. Qed.
Lemma zq1 : zq 1 = 1. Proof. by []. Qed.

Lemma int_of_Z_le a b : (int_of_Z a <= int_of_Z b) = (a <=? b)%Z.
Proof.
rewrite -{2}(int_of_ZK a) -{2}(int_of_ZK b).
move: (int_of_Z a) (int_of_Z b) => x y.
by apply/idP/idP => h; lia.
Qed.

Lemma zq_le a b : (zq a <= zq b) = (a <=? b)%Z.
Proof. by rewrite /zq ler_int int_of_Z_le. Qed.

Lemma zq_abs a : zq (Z.abs a) = `|zq a|.
Proof.
rewrite /zq -intr_norm; congr (_%:~R).
apply: (can_inj Z_of_intK); rewrite int_of_ZK.
rewrite -{1}(int_of_ZK a); move: (int_of_Z a) => x.
lia.
Qed.

Lemma toQ_add x y : toQ (BigZ.add x y) = toQ x + toQ y.
Proof. by rewrite /toQ BigZ.spec_add zqD. Qed.
Lemma toQ_sub x y : toQ (BigZ.sub x y) = toQ x - toQ y.
Proof. by rewrite /toQ BigZ.spec_sub zqB. Qed.
Lemma toQ_mul x y : toQ (BigZ.mul x y) = toQ x * toQ y.
Proof. by rewrite /toQ BigZ.spec_mul zqM. Qed.
Lemma toQ_abs x : toQ (BigZ.abs x) = `|toQ x|.
Proof. by rewrite /toQ BigZ.spec_abs zq_abs. Qed.
Lemma toQ_zero : toQ BigZ.zero = 0.
Proof. by rewrite /toQ BigZ.spec_0. Qed.
Lemma toQ_one : toQ BigZ.one = 1.
Proof. by rewrite /toQ BigZ.spec_1. Qed.
Lemma toQ_two : toQ BigZ.two = 2.
Proof. by rewrite /toQ BigZ.spec_2. Qed.
Lemma toQ_bZ z : toQ (bZ z) = zq z.
Proof. by rewrite /toQ /bZ BigZ.spec_of_Z. Qed.
Lemma toQ_le x y : BigZ.leb x y = (toQ x <= toQ y).
Proof. by rewrite /toQ zq_le BigZ.spec_leb. Qed.

Definition toQE := (toQ_add, toQ_sub, toQ_mul, toQ_abs, toQ_zero, toQ_one, toQ_two, toQ_bZ).

(* ---- Folds over lists as sums. *)

Lemma bget_nil k : bget [::] k = BigZ.zero.
Proof. by rewrite /bget nth_nil. Qed.

Lemma sumB_sum (l : seq BigZ.t) n : (size l <= n)%nat ->
  toQ (sumB l) = \sum_(k < n) toQ (bget l k).
Proof.
elim: l n => [|x l IH] n /=.
  by move=> _; rewrite toQ_zero big1 // => k _; rewrite bget_nil toQ_zero.
case: n => // n; rewrite ltnS => le.
by rewrite toQ_add big_ord_recl (IH n le).
Qed.

Lemma dot_sum (l1 l2 : seq BigZ.t) n : (size l1 <= n)%nat ->
  toQ (dot l1 l2) = \sum_(k < n) toQ (bget l1 k) * toQ (bget l2 k).
Proof.
elim: l1 l2 n => [|x l1 IH] l2 n /=.
  by move=> _; rewrite toQ_zero big1 // => k _; rewrite bget_nil toQ_zero mul0r.
case: l2 => [|y l2].
  by move=> _; rewrite toQ_zero big1 // => k _; rewrite bget_nil toQ_zero mulr0.
case: n => // n; rewrite ltnS => le.
by rewrite toQ_add toQ_mul big_ord_recl (IH l2 n le).
Qed.

(* ---- The candidate's data. *)

Lemma band_int (t s : int) :
  Z_of_int (if (1 <= t) && (t <= 546) then 2 * s
            else if t \in [:: -1; 0; 547; 548] then s - 1 else 0)
  = band (Z_of_int t) (Z_of_int s).
Proof.
rewrite /band !inE.
by do ! case: ifP; lia.
Qed.

Lemma size_signsZ : size signsZ = 548%nat.
Proof. by rewrite size_map size_candidate_cells. Qed.

Lemma signsZ_nth (a : 'I_548) : nth 0%Z signsZ a = Z_of_int (sign (candidate a)).
Proof.
rewrite /signsZ (nth_map false) ?size_candidate_cells //.
by rewrite /candidate; case: (nth false candidate_cells a).
Qed.

Lemma band_ok (a b : 'I_548) :
  quad_band a b = int_of_Z (band (2 * Z.of_nat a - Z.of_nat b) (nth 0 signsZ a * nth 0 signsZ b)).
Proof.
apply: (can_inj Z_of_intK); rewrite int_of_ZK /quad_band band_int.
rewrite !signsZ_nth; congr band; lia.
Qed.

Lemma zq_Z_of_int x : zq (Z_of_int x) = x%:~R.
Proof. by rewrite /zq Z_of_intK. Qed.

Lemma zq_div4 z : (z mod 4 =? 0)%Z -> zq (z / 4)%Z = zq z / 4%:R.
Proof.
move/Z.eqb_eq => h.
have {2}-> : z = (4 * (z / 4))%Z.
  by rewrite {1}(Z_div_mod_eq_full z 4) h Z.add_0_r.
rewrite zqM; have -> : zq 4 = 4%:R by [].
by rewrite [4%:R * _]mulrC mulfK // pnatr_eq0.
Qed.

Lemma size_field_table : size field_table = 548%nat.
Proof. by rewrite size_map size_iota. Qed.

Lemma size_fieldZ : size fieldZ = 548%nat.
Proof. by rewrite size_map size_field_table. Qed.

Lemma fieldZ_nth (u : 'I_548) :
  nth (0, 0)%Z fieldZ u = (Z_of_int (field_low_spread u).1, Z_of_int (field_low_spread u).2).
Proof. by rewrite /fieldZ (nth_map (0, 0)) ?size_field_table // field_table_nth. Qed.

Section Field.

Variable ok : field_ok.

Lemma cell_okP (u : 'I_548) : cell_ok (nth (0, 0)%Z fieldZ u).
Proof.
by case/andP: ok => /(all_nthP (0, 0)%Z) h _; apply: h; rewrite size_fieldZ.
Qed.

Lemma field_base_Z (u : 'I_548) : field_base u = zq (baseZ u).
Proof.
have := cell_okP u; rewrite /cell_ok /baseZ => /and5P [h1 _ _ _ _].
by rewrite zq_div4 // fieldZ_nth zq_Z_of_int.
Qed.

Lemma field_width_Z (u : 'I_548) : field_width u = zq (widthZ u).
Proof.
have := cell_okP u; rewrite /cell_ok /widthZ => /and5P [_ h2 _ _ _].
by rewrite zq_div4 // fieldZ_nth zq_Z_of_int.
Qed.

Lemma fieldZ_rev (u : 'I_548) : nth (0, 0)%Z fieldZ (rev_ord u) = nth (0, 0)%Z fieldZ u.
Proof.
case/andP: ok => _ /eqP {2}->.
by rewrite nth_rev size_fieldZ.
Qed.

Lemma field_base_rev (u : 'I_548) : field_base (rev_ord u) = field_base u.
Proof. by rewrite !field_base_Z /baseZ fieldZ_rev. Qed.

End Field.

Lemma quad_rows_nth (a b : 'I_548) :
  nth 0%Z (nth [::] quad_rows a) b
  = quad_entry a b (nth 0%Z signsZ a) (nth 0%Z signsZ b) (widthZ a).
Proof.
rewrite /quad_rows (nth_map 0%nat) ?size_iota // nth_iota // add0n /quad_row.
rewrite (nth_map (0%nat, 0%Z)) ?size_zip ?size_iota ?size_signsZ ?minnn //.
by rewrite nth_zip ?size_iota ?size_signsZ // nth_iota.
Qed.

Lemma quad_Z (a b : 'I_548) : field_ok ->
  quad a b = zq (nth 0%Z (nth [::] quad_rows a) b).
Proof.
move=> ok; rewrite quad_rows_nth /quad /quad_entry !zqD.
rewrite intrD band_ok (band_ok b a) Z.mul_comm -/(zq _) -/(zq _).
congr (_ + _ + _).
by case: (a =P b) => [-> | ne]; rewrite ?eqxx ?field_width_Z //; case: eqP => // /val_inj.
Qed.

Lemma quad_sym (a b : 'I_548) : quad a b = quad b a.
Proof.
rewrite /quad addrC; case: (a =P b) => [-> // | ne].
by rewrite (introF eqP ne) (introF eqP (nesym ne)).
Qed.

Lemma quad_rows_rev (a b : 'I_548) : quad_ok ->
  nth 0%Z (nth [::] quad_rows (rev_ord a)) (rev_ord b) = nth 0%Z (nth [::] quad_rows a) b.
Proof.
case/and3P => /eqP sz /allP szr /eqP E.
rewrite -{2}E nth_rev size_map sz // (nth_map [::]) ?sz ?rev_ord_proof //.
have szr' : size (nth [::] quad_rows (rev_ord a)) = 548%nat.
  by apply/eqP/szr; rewrite mem_nth // sz.
by rewrite nth_rev szr' //.
Qed.

Lemma quad_invariant_ok : field_ok -> quad_ok -> @reflect_invariant _ 274 quad.
Proof. by move=> ok qok u v; rewrite !quad_Z // quad_rows_rev. Qed.

(* ---- A certificate's numbers as rationals. *)

Lemma tri_sym l (i j : nat) : tri l i j = tri l j i.
Proof.
rewrite /tri; case: (ltngtP i j) => [lt | lt | -> //].
  by rewrite (leqNgt j i) lt /= ltnW.
by rewrite (leqNgt i j) lt /= ltnW.
Qed.

Lemma bget_ge0 (l : seq BigZ.t) k : all is_ge0 l -> 0 <= toQ (bget l k).
Proof.
move=> /(all_nthP BigZ.zero) h; rewrite /bget.
case: (ltnP k (size l)) => [lt | ge]; last by rewrite nth_default // toQ_zero.
by rewrite -toQ_zero -toQ_le; apply: h.
Qed.

Lemma get2_ge0 l i j : all (all is_ge0) l -> 0 <= toQ (get2 l i j).
Proof.
move=> /(all_nthP [::]) h; rewrite /get2.
case: (ltnP i (size l)) => [lt | ge]; last by rewrite nth_default // bget_nil toQ_zero.
exact/bget_ge0/h.
Qed.

Lemma tri_ge0 l i j : all (all is_ge0) l -> 0 <= toQ (tri l i j).
Proof. by rewrite /tri; case: ifP => _; apply: get2_ge0. Qed.

Section Cert.

Variable c : cert.

Definition Dq : rat := toQ (c_D c).
Definition Rq : rat := toQ (c_R c).
Definition Uq (i j : 'I_274) : rat := toQ (get2 (c_U c) i j).
Definition Vq (i j : 'I_274) : rat := toQ (get2 (c_V c) i j).
Definition NAq (i j : 'I_274) : rat := toQ (tri (c_NA c) i j).
Definition NBq (i j : 'I_274) : rat := toQ (tri (c_NB c) i j).
Definition etaq (i : 'I_274) : rat := toQ (bget (c_eta c) i).
Definition Fq (F : seq (seq BigZ.t)) (i j : 'I_274) : rat := toQ (get2 F i j).

Definition Pq (sym : bool) : 'I_274 -> 'I_274 -> rat :=
  if sym then p_sym Dq quad NAq NBq Uq Vq etaq else p_anti Dq quad NAq NBq Uq Vq.

Lemma quad_lo_lo (i j : 'I_274) : field_ok ->
  quad (lo i) (lo j) = zq (nth 0%Z (nth [::] quad_rows i) j).
Proof. by move=> ok; rewrite quad_Z // !lo_val. Qed.

Lemma quad_lo_hi (i j : 'I_274) : field_ok ->
  quad (lo i) (hi j) = zq (nth 0%Z (nth [::] quad_rows i) (547 - j)).
Proof. by move=> ok; rewrite quad_Z // lo_val hi_val_pred. Qed.

Lemma sector_entryE sym (i j : 'I_274) : field_ok ->
  toQ (sector_entry c sym (nth [::] quad_rows i) i j) = Pq sym i j.
Proof.
move=> ok; rewrite /sector_entry /Pq; case: sym;
  rewrite !toQE /p_sym /p_anti quad_lo_lo // quad_lo_hi //
          /Dq /NAq /NBq /Uq /Vq /etaq; ring.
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
Definition Resq (sym : bool) (F : seq (seq BigZ.t)) (i j : 'I_274) : rat :=
  toQ (bget (residual_row c sym F (nth [::] quad_rows i) i) j).

Lemma residual_rowE sym F (i j : 'I_274) :
  field_ok -> triangle_shape F ->
  Rq ^+ 2 * Pq sym i j - 2 * Dq * gram (Fq F) i j = Resq sym F i j.
Proof.
move=> ok shF.
rewrite /Resq /residual_row /bget (nth_map 0%nat) ?size_iota // nth_iota // add0n.
rewrite !toQE sector_entryE // (dot_sum _ _ (n := 274)); last by rewrite triangle_size.
by rewrite /gram /Fq /Rq /Dq expr2.
Qed.

Lemma row_marginE sym F (i : 'I_274) :
  slack (Resq sym F) i = toQ (row_margin (residual_row c sym F (nth [::] quad_rows i) i) i).
Proof.
set r := residual_row _ _ _ _ _.
have szr : size r = 274%nat by rewrite size_map size_iota.
rewrite /row_margin !toQE (sumB_sum (n := 274)) ?size_map ?szr //.
rewrite (eq_bigr (fun j : 'I_274 => `|Resq sym F i j|)); last first.
  by move=> j _; rewrite /bget (nth_map BigZ.zero) ?szr // toQ_abs.
rewrite (bigD1 i) //= /slack /Resq -/r.
set S := \sum_(j < 274 | j != i) _; set d := toQ (bget r i).
by rewrite addrC addrK.
Qed.

Lemma sector_bound sym F m : field_ok -> quad_ok -> triangle_shape F ->
  0 < Rq -> 0 <= Dq -> sector_ok c sym F m ->
  forall v, toQ m / Rq ^+ 2 * (\sum_i v i ^+ 2) <= qform (Pq sym) v.
Proof.
move=> ok qok shF R0 D0 /allP sec v.
apply: (gram_residual_gershgorin (F := Fq F) (Res := Resq sym F)) => //.
- exact: Pq_sym.
- by move=> i j; apply: residual_rowE.
move=> i; rewrite row_marginE -toQ_le; apply: sec.
by rewrite mem_iota.
Qed.

End Cert.
