(* Step 2 (the linear term, cell by cell), on a fine grid: inside one candidate cell cut into
   K fine cells whose field averages are spread evenly, the field summed over any k of the
   fine cells is at least its sum over the k fine cells of smallest field, the discrete
   bathtub; and that sum is at least K (b e + w e^2 / 2) with e = k / K, the integral
   h (4 b e + 2 w e^2) of (5) in fine-grid units. *)

From mathcomp Require Import all_ssreflect all_algebra zify.
From mathcomp Require Import ring.

Set Implicit Arguments.
Unset Strict Implicit.
Unset Printing Implicit Defensive.

Import Order.POrderTheory GRing.Theory Num.Theory.

(* Any k distinct indices below K carry at least the sum of f over the k smallest indices,
   for f non-decreasing. *)
Lemma sum_distinct_ge_smallest (f : nat -> rat) (K : nat) (A : seq nat) :
  {homo f : i j / i <= j >-> (i <= j)%R} -> uniq A -> all (fun j => j < K) A ->
  (\sum_(j < size A) f j <= \sum_(j <- A) f j)%R.
Proof.
move=> fh; elim: K A => [|K IH] A uA.
  by case: A uA => [|a A] //= _ _; rewrite big_ord0 big_nil.
move=> aA.
have sK : forall B : seq nat, uniq B -> all (fun j => j < K) B -> size B <= K.
  move=> B uB aB; rewrite -(size_iota 0 K); apply: uniq_leq_size => // j jB.
  by rewrite mem_iota /=; exact: (allP aB).
case KA: (K \in A); last first.
  apply: IH => //; apply/allP => j jA; have := allP aA j jA.
  by rewrite ltnS leq_eqVlt; case: eqP => // ejK; rewrite -ejK jA in KA.
have pA := perm_to_rem KA.
have uR : uniq (rem K A) by rewrite rem_uniq.
have aR : all (fun j => j < K) (rem K A).
  apply/allP => j jR; have jA : j \in A by exact: (mem_rem jR).
  have := allP aA j jA; rewrite ltnS leq_eqVlt; case: eqP => // ejK.
  by rewrite ejK (mem_rem_uniqF K uA) in jR.
rewrite (perm_big _ pA) big_cons (perm_size pA) /= big_ord_recr /= addrC.
apply: ler_add; first by apply: fh; exact: sK.
exact: IH.
Qed.

(* The same for any k of the K fine cells of a candidate cell. *)
Lemma subset_ge_smallest (f : nat -> rat) (K : nat) (A : {set 'I_K}) :
  {homo f : i j / i <= j >-> (i <= j)%R} ->
  (\sum_(j < #|A|) f j <= \sum_(i in A) f i)%R.
Proof.
move=> fh; rewrite cardE.
have -> : (\sum_(i in A) f i = \sum_(j <- map val (enum A)) f j)%R.
  by rewrite big_map big_enum.
rewrite -(size_map val).
apply: (@sum_distinct_ge_smallest f K) => //.
  by rewrite map_inj_uniq ?enum_uniq //; exact: val_inj.
by apply/allP => j /mapP [i _ ->]; exact: ltn_ord.
Qed.

Lemma sum_odd_nat k : \sum_(j < k) (2 * j + 1) = k ^ 2.
Proof. by elim: k => [|k IH]; rewrite ?big_ord0 // big_ord_recr /= IH; lia. Qed.

Lemma sum_mirror_nat (k : nat) : 2 * (\sum_(j < k) (2 * j./2 + 1)) = k ^ 2 + odd k.
Proof.
elim: k => [|k IH]; rewrite ?big_ord0 // big_ord_recr /= mulnDr IH.
by have := odd_double_half k; case: (odd k) => /=; lia.
Qed.

Local Open Scope ring_scope.

(* Linear shape: the fine-cell averages are b + w (j + 1/2) / K, j < K. The sum over the
   k smallest is exactly K (b e + w e^2 / 2). *)
Theorem bathtub_linear (K : nat) (b w : rat) (A : {set 'I_K}) :
  (0 < K)%N -> 0 <= w ->
  K%:R * (b * (#|A|%:R / K%:R) + w * (#|A|%:R / K%:R) ^+ 2 / 2%:R)
    <= \sum_(i in A) (b + w * (((i : nat)%:R + 1 / 2%:R) / K%:R)).
Proof.
move=> K0 w0; set f := fun j : nat => b + w * ((j%:R + 1 / 2%:R) / K%:R).
have KR : K%:R != 0 :> rat by rewrite pnatr_eq0 -lt0n.
have hf : {homo f : i j / (i <= j)%N >-> i <= j}.
  move=> i j ij; rewrite /f ler_add2l; apply: ler_wpmul2l => //.
  by rewrite ler_pmul2r ?invr_gt0 ?ltr0n // ler_add2r ler_nat.
apply: le_trans (@subset_ge_smallest f K A hf).
set k := #|A|.
have -> : \sum_(j < k) f j = k%:R * b + w / (2 * K)%:R * (\sum_(j < k) (2 * j + 1))%:R.
  rewrite (eq_bigr (fun j : 'I_k => b + w / (2 * K)%:R * (2 * j + 1)%:R)); last first.
    by move=> j _; rewrite /f !(natrD, natrM); field; rewrite KR.
  by rewrite big_split /= sumr_const card_ord -mulr_sumr natr_sum mulr_natl.
rewrite sum_odd_nat natrX le_eqVlt; apply/orP; left; apply/eqP; field; exact: KR.
Qed.

(* Mirror shape, K = 2 L: each value b + w (j + 1/2) / L, j < L, is taken by two fine cells
   (fine cell i takes the value with j = i / 2). *)
Theorem bathtub_mirror (L : nat) (b w : rat) (A : {set 'I_(2 * L)}) :
  (0 < L)%N -> 0 <= w ->
  (2 * L)%:R * (b * (#|A|%:R / (2 * L)%:R) + w * (#|A|%:R / (2 * L)%:R) ^+ 2 / 2%:R)
    <= \sum_(i in A) (b + w * (((i : nat)./2%:R + 1 / 2%:R) / L%:R)).
Proof.
move=> L0 w0; set f := fun j : nat => b + w * ((j./2%:R + 1 / 2%:R) / L%:R).
have LR : L%:R != 0 :> rat by rewrite pnatr_eq0 -lt0n.
have hf : {homo f : i j / (i <= j)%N >-> i <= j}.
  move=> i j ij; rewrite /f ler_add2l; apply: ler_wpmul2l => //.
  by rewrite ler_pmul2r ?invr_gt0 ?ltr0n // ler_add2r ler_nat half_leq.
apply: le_trans (@subset_ge_smallest f (2 * L) A hf).
set k := #|A|.
have -> : \sum_(j < k) f j
    = k%:R * b + w / (4 * L)%:R * (2 * \sum_(j < k) (2 * j./2 + 1))%:R.
  rewrite (eq_bigr (fun j : 'I_k => b + w / (4 * L)%:R * (2 * (2 * j./2 + 1))%:R)); last first.
    by move=> j _; rewrite /f !(natrD, natrM); field; rewrite LR.
  rewrite big_split /= sumr_const card_ord -mulr_sumr -natr_sum mulr_natl.
  by rewrite -big_distrr /= natrM.
rewrite sum_mirror_nat natrD natrX -subr_ge0.
have -> : k%:R * b + w / (4 * L)%:R * (k%:R ^+ 2 + (odd k)%:R) -
    (2 * L)%:R * (b * (k%:R / (2 * L)%:R) + w * (k%:R / (2 * L)%:R) ^+ 2 / 2%:R)
    = w * (odd k)%:R / (4 * L)%:R.
  rewrite !natrM; field; by rewrite LR.
by rewrite mulr_ge0 ?invr_ge0 ?ler0n // mulr_ge0 ?ler0n.
Qed.

(* The same when the fine cells of the candidate cell carry the values in any order: fine
   cell i carries the value of position p i for a permutation p. *)
Corollary bathtub_linear_perm (K : nat) (b w : rat) (p : 'I_K -> 'I_K) (A : {set 'I_K}) :
  injective p -> (0 < K)%N -> 0 <= w ->
  K%:R * (b * (#|A|%:R / K%:R) + w * (#|A|%:R / K%:R) ^+ 2 / 2%:R)
    <= \sum_(i in A) (b + w * (((p i : nat)%:R + 1 / 2%:R) / K%:R)).
Proof.
move=> pinj K0 w0; rewrite -(card_imset A pinj).
rewrite -(big_imset (fun j : 'I_K => b + w * (((j : nat)%:R + 1 / 2%:R) / K%:R))) /=.
  exact: bathtub_linear.
by move=> i j _ _; exact: pinj.
Qed.

Corollary bathtub_mirror_perm (L : nat) (b w : rat) (p : 'I_(2 * L) -> 'I_(2 * L))
    (A : {set 'I_(2 * L)}) :
  injective p -> (0 < L)%N -> 0 <= w ->
  (2 * L)%:R * (b * (#|A|%:R / (2 * L)%:R) + w * (#|A|%:R / (2 * L)%:R) ^+ 2 / 2%:R)
    <= \sum_(i in A) (b + w * (((p i : nat)./2%:R + 1 / 2%:R) / L%:R)).
Proof.
move=> pinj L0 w0; rewrite -(card_imset A pinj).
rewrite -(big_imset (fun j : 'I_(2 * L) => b + w * (((j : nat)./2%:R + 1 / 2%:R) / L%:R))) /=.
  exact: bathtub_mirror.
by move=> i j _ _; exact: pinj.
Qed.
