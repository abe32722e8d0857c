(* Matrices on 2m cells that are invariant under the reflection u -> u' = 2m - 1 - u
   (rev_ord): the two sectors (e_i +- e_i') that split their quadratic form, and the
   multiplier bounds on the admissible flips (0 <= e_u <= 1, sum_u e_u <= m).

   Cell i < m of the first half is lo i; its reflection hi i is cell 2m - 1 - i. With
   m = 274, 'I_(274 + 274) is 'I_548 and hi i is cell 547 - i. *)

From mathcomp Require Import all_ssreflect all_algebra.
From mathcomp Require Import ring.
From Delta3 Require Import Psd.

Set Implicit Arguments.
Unset Strict Implicit.
Unset Printing Implicit Defensive.

Import Order.TTheory GRing.Theory Num.Theory.
Local Open Scope ring_scope.

Section Halves.

Variable m : nat.

Definition lo (i : 'I_m) : 'I_(m + m) := lshift m i.
Definition hi (i : 'I_m) : 'I_(m + m) := rev_ord (lo i).

Lemma lo_val (i : 'I_m) : lo i = i :> nat.
Proof. by []. Qed.

Lemma hi_val (i : 'I_m) : hi i = (m + m - i.+1)%N :> nat.
Proof. by []. Qed.

(* With m = 274 this reads hi i = 547 - i. *)
Lemma hi_val_pred (i : 'I_m) : hi i = ((m + m).-1 - i)%N :> nat.
Proof. by rewrite hi_val subnS predn_sub. Qed.

Lemma rev_lo (i : 'I_m) : rev_ord (lo i) = hi i.
Proof. by []. Qed.

Lemma rev_hi (i : 'I_m) : rev_ord (hi i) = lo i.
Proof. exact: rev_ordK. Qed.

Lemma hi_rshift (i : 'I_m) : hi i = rshift m (rev_ord i).
Proof. by apply: val_inj; rewrite /= addnBA. Qed.

(* Every cell is lo i or hi i for one i < m. *)
Variant half_spec (u : 'I_(m + m)) : Type :=
  | HalfLo (i : 'I_m) of u = lo i
  | HalfHi (i : 'I_m) of u = hi i.

Lemma halfP (u : 'I_(m + m)) : half_spec u.
Proof.
rewrite -(splitK u); case: (split u) => i; first exact: (@HalfLo _ i).
by apply: (@HalfHi _ (rev_ord i)); rewrite hi_rshift rev_ordK.
Qed.

(* A sum over the 2m cells runs over the m pairs {i, i'}. *)
Lemma sum_halves (V : zmodType) (f : 'I_(m + m) -> V) :
  \sum_u f u = \sum_(i < m) (f (lo i) + f (hi i)).
Proof.
rewrite big_split_ord big_split /=; congr (_ + _).
by rewrite (reindex_inj rev_ord_inj); apply: eq_bigr => i _; rewrite hi_rshift.
Qed.

End Halves.

Section Sectors.

Variable R : realFieldType.
Variable m : nat.

Implicit Types (Z : 'I_(m + m) -> 'I_(m + m) -> R) (e : 'I_(m + m) -> R).

(* Z is invariant under (a, b) -> (a', b'). *)
Definition reflect_invariant Z : Prop :=
  forall u v, Z (rev_ord u) (rev_ord v) = Z u v.

(* The sector blocks: Psym_ij = Z_ij + Z_ij', Panti_ij = Z_ij - Z_ij' for i, j < m. *)
Definition sector_sym Z : 'I_m -> 'I_m -> R := fun i j => Z (lo i) (lo j) + Z (lo i) (hi j).
Definition sector_anti Z : 'I_m -> 'I_m -> R := fun i j => Z (lo i) (lo j) - Z (lo i) (hi j).

(* The sector coordinates x_i + y_i and x_i - y_i, where x_i = e_i and y_i = e_i'. *)
Definition sum_part e : 'I_m -> R := fun i => e (lo i) + e (hi i).
Definition diff_part e : 'I_m -> R := fun i => e (lo i) - e (hi i).

(* The form over the 2m cells, written over the pairs {i, i'} and {j, j'}. *)
Lemma qform_halves Z e :
  qform Z e = \sum_i \sum_j
    (Z (lo i) (lo j) * e (lo i) * e (lo j) + Z (lo i) (hi j) * e (lo i) * e (hi j)
     + Z (hi i) (lo j) * e (hi i) * e (lo j) + Z (hi i) (hi j) * e (hi i) * e (hi j)).
Proof.
rewrite /qform sum_halves; apply: eq_bigr => i _.
rewrite !sum_halves -big_split; apply: eq_bigr => j _ /=; ring.
Qed.

(* The sector identity: for reflection-invariant Z,
   2 e^T Z e = (x + y)^T Psym (x + y) + (x - y)^T Panti (x - y). *)
Lemma sector_identity Z e :
  reflect_invariant Z ->
  2 * qform Z e = qform (sector_sym Z) (sum_part e) + qform (sector_anti Z) (diff_part e).
Proof.
move=> hZ; rewrite qform_halves /qform mulr_sumr -big_split; apply: eq_bigr => i _ /=.
rewrite mulr_sumr -big_split; apply: eq_bigr => j _ /=.
have -> : Z (hi i) (hi j) = Z (lo i) (lo j) by rewrite -hZ !rev_hi.
have -> : Z (hi i) (lo j) = Z (lo i) (hi j) by rewrite -hZ rev_hi rev_lo.
rewrite /sector_sym /sector_anti /sum_part /diff_part; ring.
Qed.

(* The same, halved: e^T Z e = 1/2 (x + y)^T Psym (x + y) + 1/2 (x - y)^T Panti (x - y). *)
Corollary sector_identity_half Z e :
  reflect_invariant Z ->
  qform Z e = qform (sector_sym Z) (sum_part e) / 2 + qform (sector_anti Z) (diff_part e) / 2.
Proof.
move=> hZ; rewrite -mulrDl -sector_identity // mulrC mulKf //.
by rewrite pnatr_eq0.
Qed.

(* |x + y|^2 + |x - y|^2 = 2 |e|^2. *)
Lemma sector_sqr_sum e :
  \sum_i sum_part e i ^+ 2 + \sum_i diff_part e i ^+ 2 = 2 * \sum_u e u ^+ 2.
Proof.
rewrite sum_halves -big_split mulr_sumr; apply: eq_bigr => i _.
rewrite /sum_part /diff_part /=; ring.
Qed.

(* Both sectors positive semidefinite => Z positive semidefinite. *)
Lemma sector_psd Z e :
  reflect_invariant Z ->
  (forall v, 0 <= qform (sector_sym Z) v) -> (forall v, 0 <= qform (sector_anti Z) v) ->
  0 <= qform Z e.
Proof.
move=> hZ ps pa; rewrite -(pmulr_rge0 _ (ltr0n _ 2)) sector_identity //.
exact: addr_ge0.
Qed.

(* Both sectors bounded below by s |v|^2 => e^T Z e >= s |e|^2. *)
Lemma sector_lower Z (s : R) e :
  reflect_invariant Z ->
  (forall v, s * (\sum_i v i ^+ 2) <= qform (sector_sym Z) v) ->
  (forall v, s * (\sum_i v i ^+ 2) <= qform (sector_anti Z) v) ->
  s * (\sum_u e u ^+ 2) <= qform Z e.
Proof.
move=> hZ ps pa.
rewrite -(ler_pmul2l (ltr0n _ 2)) sector_identity // mulrCA -sector_sqr_sum mulrDr.
exact: ler_add.
Qed.

End Sectors.

Section Reflected.

Variable R : realFieldType.
Variable m : nat.

(* The pair index of cell u (i for both i and i') and whether u lies in the second half. *)
Definition fold (u : 'I_(m + m)) : 'I_m :=
  match split u with inl i => i | inr j => rev_ord j end.
Definition upper (u : 'I_(m + m)) : bool :=
  match split u with inl _ => false | inr _ => true end.

(* The reflection-invariant matrix with blocks A and B:
   M_ij = M_i'j' = A_ij and M_ij' = M_i'j = B_ij for i, j < m. *)
Definition refl_mat (A B : 'I_m -> 'I_m -> R) : 'I_(m + m) -> 'I_(m + m) -> R :=
  fun u v => if upper u == upper v then A (fold u) (fold v) else B (fold u) (fold v).

Lemma split_lo (i : 'I_m) : split (lo i) = inl i.
Proof. exact: (unsplitK (inl _)). Qed.

Lemma split_hi (i : 'I_m) : split (hi i) = inr (rev_ord i).
Proof. by rewrite hi_rshift; exact: (unsplitK (inr _)). Qed.

Section Entries.

Variables (A B : 'I_m -> 'I_m -> R) (i j : 'I_m).

Lemma refl_mat_lolo : refl_mat A B (lo i) (lo j) = A i j.
Proof. by rewrite /refl_mat /fold /upper !split_lo. Qed.

Lemma refl_mat_hihi : refl_mat A B (hi i) (hi j) = A i j.
Proof. by rewrite /refl_mat /fold /upper !split_hi !rev_ordK. Qed.

Lemma refl_mat_lohi : refl_mat A B (lo i) (hi j) = B i j.
Proof. by rewrite /refl_mat /fold /upper split_lo split_hi rev_ordK. Qed.

Lemma refl_mat_hilo : refl_mat A B (hi i) (lo j) = B i j.
Proof. by rewrite /refl_mat /fold /upper split_lo split_hi rev_ordK. Qed.

End Entries.

Lemma refl_mat_invariant (A B : 'I_m -> 'I_m -> R) : reflect_invariant (refl_mat A B).
Proof.
move=> u v.
case: (halfP u) => i ->; case: (halfP v) => j ->;
  by rewrite ?rev_lo ?rev_hi ?refl_mat_lolo ?refl_mat_lohi ?refl_mat_hilo ?refl_mat_hihi.
Qed.

(* The sectors of refl_mat A B are A + B and A - B. *)
Lemma sector_sym_refl (A B : 'I_m -> 'I_m -> R) i j :
  sector_sym (refl_mat A B) i j = A i j + B i j.
Proof. by rewrite /sector_sym refl_mat_lolo refl_mat_lohi. Qed.

Lemma sector_anti_refl (A B : 'I_m -> 'I_m -> R) i j :
  sector_anti (refl_mat A B) i j = A i j - B i j.
Proof. by rewrite /sector_anti refl_mat_lolo refl_mat_lohi. Qed.

(* Non-negative blocks give a non-negative matrix. *)
Lemma refl_mat_ge0 (A B : 'I_m -> 'I_m -> R) :
  (forall i j, 0 <= A i j) -> (forall i j, 0 <= B i j) ->
  forall u v, 0 <= refl_mat A B u v.
Proof. by move=> A0 B0 u v; rewrite /refl_mat; case: ifP. Qed.

End Reflected.
