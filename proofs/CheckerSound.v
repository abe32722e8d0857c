(* The checker of Checker.v is sound: check c m = true gives the conditions of the continuum
   step for the rational data of c. This file holds the first lemmas of that proof. *)

From mathcomp Require Import all_ssreflect all_algebra.
From mathcomp Require Import ssrZ zify ring.
From Coq Require Import ZArith.
From Delta3 Require Import Statement Value CandidateData Psd PsdSector PsdBudget Checker.

Set Implicit Arguments.
Unset Strict Implicit.
Unset Printing Implicit Defensive.

Import GRing.Theory Num.Theory.
Local Open Scope ring_scope.

(* ---- Binary integers as rationals. *)

Definition zq (z : Z) : rat := (int_of_Z z)%:~R.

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

Lemma zq2 : zq 2 = 2. Proof. by []. Qed.

Definition zqE := (zqD, zqB, zqM, zq_abs, zq0, zq1, zq2).

(* ---- Folds over lists as sums. *)

Lemma zget_nil k : zget [::] k = 0%Z.
Proof. by rewrite /zget nth_nil. Qed.

Lemma zsum_sum (l : seq Z) n : (size l <= n)%nat ->
  zq (zsum l) = \sum_(k < n) zq (zget l k).
Proof.
elim: l n => [|x l IH] n /=.
  by move=> _; rewrite zq0 big1 // => k _; rewrite zget_nil zq0.
case: n => // n; rewrite ltnS => le.
by rewrite zqD big_ord_recl (IH n le).
Qed.

Lemma dot_sum (l1 l2 : seq Z) n : (size l1 <= n)%nat ->
  zq (dot l1 l2) = \sum_(k < n) zq (zget l1 k) * zq (zget l2 k).
Proof.
elim: l1 l2 n => [|x l1 IH] l2 n /=.
  by move=> _; rewrite zq0 big1 // => k _; rewrite zget_nil zq0 mul0r.
case: l2 => [|y l2].
  by move=> _; rewrite zq0 big1 // => k _; rewrite zget_nil zq0 mulr0.
case: n => // n; rewrite ltnS => le.
by rewrite zqD zqM big_ord_recl (IH l2 n le).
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

Lemma nth_rev_ord T (x0 : T) (l : seq T) (u : 'I_548) :
  size l = 548%nat -> rev l = l -> nth x0 l (rev_ord u) = nth x0 l u.
Proof.
move=> sz E; rewrite -{1}E nth_rev sz ?rev_ord_proof //.
congr (nth x0 l _); rewrite /= subnSK ?ltn_ord // subKn //; exact: ltnW (ltn_ord u).
Qed.

Opaque fieldZ quad_rows field_table.

Section Field.

Variable ok : field_ok.

Lemma cell_okP (u : 'I_548) : cell_ok (nth (0, 0)%Z fieldZ u).
Proof.
have := ok; rewrite /field_ok => /andP [/allP h _].
apply: h; apply: mem_nth; rewrite size_fieldZ; exact: ltn_ord.
Qed.

Lemma field_base_Z (u : 'I_548) : field_base u = zq (baseZ u).
Proof.
have := cell_okP u; rewrite /cell_ok /baseZ => /and5P [h1 _ _ _ _].
by rewrite (zq_div4 h1) fieldZ_nth zq_Z_of_int.
Qed.

Lemma field_width_Z (u : 'I_548) : field_width u = zq (widthZ u).
Proof.
have := cell_okP u; rewrite /cell_ok /widthZ => /and5P [_ h2 _ _ _].
by rewrite (zq_div4 h2) fieldZ_nth zq_Z_of_int.
Qed.

Lemma fieldZ_rev (u : 'I_548) : nth (0, 0)%Z fieldZ (rev_ord u) = nth (0, 0)%Z fieldZ u.
Proof.
have := ok; rewrite /field_ok => /andP [_ /eqP E].
apply: nth_rev_ord; [exact: size_fieldZ | exact: esym E].
Qed.

Lemma field_base_rev (u : 'I_548) : field_base (rev_ord u) = field_base u.
Proof. rewrite (field_base_Z (rev_ord u)) (field_base_Z u) /baseZ fieldZ_rev. reflexivity. Qed.

End Field.

Lemma quad_rows_size : size quad_rows = 548%nat.
Proof. Transparent quad_rows. rewrite /quad_rows size_map size_iota. reflexivity. Opaque quad_rows. Qed.

Lemma quad_rows_nth (a b : 'I_548) :
  nth 0%Z (nth [::] quad_rows a) b
  = quad_entry a b (nth 0%Z signsZ a) (nth 0%Z signsZ b) (widthZ a).
Proof.
Transparent quad_rows.
rewrite /quad_rows (nth_map 0%nat); last by rewrite size_iota.
rewrite nth_iota ?add0n /quad_row; last exact: ltn_ord.
rewrite (nth_map (0%nat, 0%Z)); last by rewrite size_zip size_iota size_signsZ minnn.
rewrite nth_zip; last by rewrite size_iota size_signsZ.
rewrite nth_iota; last exact: ltn_ord.
reflexivity.
Opaque quad_rows.
Qed.

Lemma quad_sym (a b : 'I_548) : quad a b = quad b a.
Proof.
rewrite /quad (addrC (quad_band a b)); congr (_ + _).
by have [-> | ne] := eqVneq a b.
Qed.

Lemma quad_Z (a b : 'I_548) : field_ok ->
  quad a b = zq (nth 0%Z (nth [::] quad_rows a) b).
Proof.
move=> ok; rewrite quad_rows_nth /quad /quad_entry !zqD.
rewrite intrD band_ok (band_ok b a) (Z.mul_comm (nth 0%Z signsZ b)) -/(zq _) -/(zq _).
congr (_ + _ + _).
have [-> | ne] := eqVneq a b; first by rewrite eqxx (field_width_Z ok).
have ne' : (nat_of_ord a == nat_of_ord b) = false by apply/negbTE.
rewrite ne'; reflexivity.
Qed.

(* A square table whose reverse of reversed rows is itself is invariant under reflecting both
   indices. Stated for any table so that the proof never looks inside quad_rows. *)
Lemma table_rev_nth (l : seq (seq Z)) (a b : 'I_548) :
  size l = 548%nat -> all (fun r => size r == 548%nat) l -> rev [seq rev r | r <- l] = l ->
  nth 0%Z (nth [::] l (rev_ord a)) (rev_ord b) = nth 0%Z (nth [::] l a) b.
Proof.
move=> sz szr E.
have szr' (k : 'I_548) : size (nth [::] l k) = 548%nat.
  by apply/eqP; apply: (allP szr); apply: mem_nth; rewrite sz.
rewrite -[in RHS]E nth_rev size_map sz ?ltn_ord //.
rewrite (nth_map [::]); last by rewrite sz rev_ord_proof.
have -> : (548 - a.+1)%nat = rev_ord a by [].
by rewrite nth_rev szr' ?ltn_ord // subnSK ?ltn_ord // subKn // ltnW.
Qed.

Lemma quad_rows_rev (a b : 'I_548) : quad_ok ->
  nth 0%Z (nth [::] quad_rows (rev_ord a)) (rev_ord b) = nth 0%Z (nth [::] quad_rows a) b.
Proof.
rewrite /quad_ok => /andP [/andP [/eqP sz szr] /eqP E].
exact: table_rev_nth sz szr E.
Qed.

Lemma quad_invariant_ok : field_ok -> quad_ok -> @reflect_invariant _ 274 quad.
Proof.
move=> ok qok u v.
rewrite (quad_Z _ _ ok) (quad_Z u v ok) (quad_rows_rev _ _ qok).
reflexivity.
Qed.

(* ---- A certificate's numbers as rationals. *)

Lemma tri_sym l (i j : nat) : tri l i j = tri l j i.
Proof. by rewrite /tri; case: (ltngtP i j) => // ->. Qed.

Lemma zget_ge0 (l : seq Z) k : all is_ge0 l -> 0 <= zq (zget l k).
Proof.
move=> /(all_nthP 0%Z) h; rewrite /zget.
case: (ltnP k (size l)) => [lt | ge]; last by rewrite nth_default // zq0.
by rewrite -zq0 zq_le; apply: h.
Qed.

Lemma get2_ge0 l i j : all (all is_ge0) l -> 0 <= zq (get2 l i j).
Proof.
move=> /(all_nthP [::]) h; rewrite /get2.
case: (ltnP i (size l)) => [lt | ge]; last by rewrite nth_default // zget_nil zq0.
exact/zget_ge0/h.
Qed.

Lemma tri_ge0 l i j : all (all is_ge0) l -> 0 <= zq (tri l i j).
Proof. by rewrite /tri; case: ifP => _; apply: get2_ge0. Qed.
