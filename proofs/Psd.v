(* Positive semidefiniteness from exact certificates: generic linear algebra over any real
   field (rat in particular). A square matrix is a function 'I_n -> 'I_n -> R, a vector a
   function 'I_n -> R; qform A x is the quadratic form x^T A x. *)

From mathcomp Require Import all_ssreflect all_algebra.
From mathcomp Require Import ring.

Set Implicit Arguments.
Unset Strict Implicit.
Unset Printing Implicit Defensive.

Import Order.TTheory GRing.Theory Num.Theory.
Local Open Scope ring_scope.

Section Quadratic.

Variable R : realFieldType.

(* x^T A x = sum_i sum_j A_ij x_i x_j. *)
Definition qform n (A : 'I_n -> 'I_n -> R) (x : 'I_n -> R) : R :=
  \sum_i \sum_j A i j * x i * x j.

Definition symmetric n (A : 'I_n -> 'I_n -> R) : Prop := forall i j, A i j = A j i.

(* The margin of row i in diagonal dominance: A_ii - sum_(j <> i) |A_ij|. *)
Definition slack n (A : 'I_n -> 'I_n -> R) (i : 'I_n) : R :=
  A i i - \sum_(j | j != i) `|A i j|.

(* The Gram matrix F F^T of the rows of F. *)
Definition gram n k (F : 'I_n -> 'I_k -> R) : 'I_n -> 'I_n -> R :=
  fun i j => \sum_l F i l * F j l.

(* The form depends only on the entries. *)
Lemma eq_qform n (A B : 'I_n -> 'I_n -> R) (x : 'I_n -> R) :
  (forall i j, A i j = B i j) -> qform A x = qform B x.
Proof.
by move=> AB; apply: eq_bigr => i _; apply: eq_bigr => j _; rewrite AB.
Qed.

(* The form is linear in the matrix. *)
Lemma qform_lin n (a b : R) (A B : 'I_n -> 'I_n -> R) (x : 'I_n -> R) :
  qform (fun i j => a * A i j + b * B i j) x = a * qform A x + b * qform B x.
Proof.
rewrite /qform !mulr_sumr -big_split; apply: eq_bigr => i _ /=.
rewrite !mulr_sumr -big_split; apply: eq_bigr => j _ /=; ring.
Qed.

(* A non-negative matrix has a non-negative form on non-negative vectors. *)
Lemma qform_nonneg n (A : 'I_n -> 'I_n -> R) (x : 'I_n -> R) :
  (forall i j, 0 <= A i j) -> (forall i, 0 <= x i) -> 0 <= qform A x.
Proof.
move=> A0 x0; apply: sumr_ge0 => i _; apply: sumr_ge0 => j _.
by rewrite !mulr_ge0.
Qed.

(* A double sum is non-negative when each entry and its mirror add up to a non-negative
   number. *)
Lemma pair_sum_ge0 n (T : 'I_n -> 'I_n -> R) :
  (forall i j, 0 <= T i j + T j i) -> 0 <= \sum_i \sum_j T i j.
Proof.
move=> T0.
have : 0 <= \sum_i \sum_j (T i j + T j i).
  by apply: sumr_ge0 => i _; apply: sumr_ge0.
under eq_bigr do rewrite big_split.
by rewrite big_split /= [X in _ + X]exchange_big /= -mulr2n -mulr_natl pmulr_rge0 ?ltr0n.
Qed.

(* The quadratic form of a symmetric matrix is at least the diagonal form of its row
   margins: x^T A x >= sum_i (A_ii - sum_(j <> i) |A_ij|) x_i^2. *)
Lemma dominant_quadratic_lower n (A : 'I_n -> 'I_n -> R) (x : 'I_n -> R) :
  symmetric A -> \sum_i slack A i * x i ^+ 2 <= qform A x.
Proof.
move=> sA; rewrite -subr_ge0.
have -> : qform A x - \sum_i slack A i * x i ^+ 2 =
    \sum_i \sum_j (if j != i then A i j * x i * x j + `|A i j| * x i ^+ 2 else 0).
  rewrite /qform -sumrB; apply: eq_bigr => i _.
  rewrite -big_mkcond big_split /= -mulr_suml [X in X - _](bigD1 i) //= /slack.
  set s1 := \sum_(j | j != i) `|A i j|; set s2 := \sum_(j | j != i) A i j * x i * x j.
  ring.
apply: pair_sum_ge0 => i j.
case: (eqVneq j i) => [-> | ji]; first by rewrite /= addr0.
rewrite /= -(sA i j).
case: (lerP 0 (A i j)) => a0.
  rewrite ger0_norm //.
  have -> : A i j * x i * x j + A i j * x i ^+ 2 + (A i j * x j * x i + A i j * x j ^+ 2)
      = A i j * (x i + x j) ^+ 2 by ring.
  by rewrite mulr_ge0 ?sqr_ge0.
rewrite ltr0_norm //.
have -> : A i j * x i * x j + - A i j * x i ^+ 2 + (A i j * x j * x i + - A i j * x j ^+ 2)
    = - A i j * (x i - x j) ^+ 2 by ring.
by rewrite mulr_ge0 ?sqr_ge0 // oppr_ge0 ltW.
Qed.

(* A symmetric matrix whose every row is diagonally dominant is positive semidefinite. *)
Lemma dominant_psd n (A : 'I_n -> 'I_n -> R) (x : 'I_n -> R) :
  symmetric A -> (forall i, 0 <= slack A i) -> 0 <= qform A x.
Proof.
move=> sA s0; apply: le_trans (dominant_quadratic_lower x sA).
by apply: sumr_ge0 => i _; rewrite mulr_ge0 ?sqr_ge0.
Qed.

(* Gershgorin: when every row margin is at least s, x^T A x >= s |x|^2. *)
Lemma dominant_gershgorin n (A : 'I_n -> 'I_n -> R) (s : R) (x : 'I_n -> R) :
  symmetric A -> (forall i, s <= slack A i) ->
  s * (\sum_i x i ^+ 2) <= qform A x.
Proof.
move=> sA ss; apply: le_trans (dominant_quadratic_lower x sA).
by rewrite mulr_sumr; apply: ler_sum => i _; rewrite ler_wpmul2r ?sqr_ge0.
Qed.

Lemma gram_sym n k (F : 'I_n -> 'I_k -> R) : symmetric (gram F).
Proof. by move=> i j; apply: eq_bigr => l _; rewrite mulrC. Qed.

(* x^T F F^T x = |F^T x|^2. *)
Lemma gram_qform n k (F : 'I_n -> 'I_k -> R) (x : 'I_n -> R) :
  qform (gram F) x = \sum_l (\sum_i x i * F i l) ^+ 2.
Proof.
transitivity (\sum_i \sum_j \sum_l (x i * F i l) * (x j * F j l)).
  apply: eq_bigr => i _; apply: eq_bigr => j _.
  rewrite /gram !mulr_suml; apply: eq_bigr => l _; ring.
under eq_bigr do rewrite exchange_big /=.
rewrite exchange_big /=; apply: eq_bigr => l _.
by rewrite expr2 mulr_suml; apply: eq_bigr => i _; rewrite mulr_sumr.
Qed.

(* F F^T is positive semidefinite. *)
Lemma gram_psd n k (F : 'I_n -> 'I_k -> R) (x : 'I_n -> R) : 0 <= qform (gram F) x.
Proof. by rewrite gram_qform; apply: sumr_ge0 => l _; apply: sqr_ge0. Qed.

(* A factor certificate: if r^2 P - 2d F F^T equals Res entrywise, P is symmetric, r > 0
   and d >= 0, then x^T P x >= (1/r^2) sum_i slack_i(Res) x_i^2. *)
Lemma gram_residual_lower n k (P Res : 'I_n -> 'I_n -> R) (F : 'I_n -> 'I_k -> R)
    (r d : R) (x : 'I_n -> R) :
  symmetric P -> 0 < r -> 0 <= d ->
  (forall i j, r ^+ 2 * P i j - 2 * d * gram F i j = Res i j) ->
  (\sum_i slack Res i * x i ^+ 2) / r ^+ 2 <= qform P x.
Proof.
move=> sP r0 d0 hRes.
have sRes : symmetric Res by move=> i j; rewrite -!hRes sP gram_sym.
have hq : qform Res x = r ^+ 2 * qform P x + (- (2 * d)) * qform (gram F) x.
  by rewrite -qform_lin; apply: eq_qform => i j; rewrite -hRes mulNr.
rewrite ler_pdivr_mulr ?exprn_gt0 // mulrC.
apply: le_trans (dominant_quadratic_lower x sRes) _.
by rewrite hq ger_addl mulNr oppr_le0 !mulr_ge0 ?gram_psd ?ler0n.
Qed.

(* With a diagonally dominant residual, P is positive semidefinite. *)
Lemma gram_residual_psd n k (P Res : 'I_n -> 'I_n -> R) (F : 'I_n -> 'I_k -> R)
    (r d : R) (x : 'I_n -> R) :
  symmetric P -> 0 < r -> 0 <= d ->
  (forall i j, r ^+ 2 * P i j - 2 * d * gram F i j = Res i j) ->
  (forall i, 0 <= slack Res i) -> 0 <= qform P x.
Proof.
move=> sP r0 d0 hRes s0; apply: le_trans (gram_residual_lower x sP r0 d0 hRes).
by rewrite divr_ge0 ?sqr_ge0 //; apply: sumr_ge0 => i _; rewrite mulr_ge0 ?sqr_ge0.
Qed.

(* With every residual margin at least s, x^T P x >= (s/r^2) |x|^2. *)
Lemma gram_residual_gershgorin n k (P Res : 'I_n -> 'I_n -> R) (F : 'I_n -> 'I_k -> R)
    (r d s : R) (x : 'I_n -> R) :
  symmetric P -> 0 < r -> 0 <= d ->
  (forall i j, r ^+ 2 * P i j - 2 * d * gram F i j = Res i j) ->
  (forall i, s <= slack Res i) -> s / r ^+ 2 * (\sum_i x i ^+ 2) <= qform P x.
Proof.
move=> sP r0 d0 hRes ss; apply: le_trans (gram_residual_lower x sP r0 d0 hRes).
rewrite mulrAC ler_wpmul2r ?invr_ge0 ?sqr_ge0 // mulr_sumr.
by apply: ler_sum => i _; rewrite ler_wpmul2r ?sqr_ge0.
Qed.

End Quadratic.
