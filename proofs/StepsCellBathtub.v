(* Step 2 for one candidate cell: the cell is cut into k = 2 j fine cells, the first j carry
   k a0 + (2 q + 1) b0 and the last j carry k a1 + (2 q + 1) b1 (q the position inside the
   half). In each of the four shapes a cell's field takes, the field summed over any set A
   of fine cells is at least 2 k low |A| + spread |A|^2. *)

From mathcomp Require Import all_ssreflect all_algebra zify.
From Delta3 Require Import StepsBathtub.
From mathcomp Require Import ring.

Set Implicit Arguments.
Unset Strict Implicit.
Unset Printing Implicit Defensive.

Import Order.POrderTheory GRing.Theory Num.Theory.

Local Open Scope ring_scope.

Definition cell_value (j : nat) (c : int * int * int * int) (p : nat) : int :=
  let: (a0, b0, a1, b1) := c in
  if (p < j)%N then (2 * j)%N%:R * a0 + (2 * p + 1)%N%:R * b0
  else (2 * j)%N%:R * a1 + (2 * (p - j) + 1)%N%:R * b1.

(* The four shapes of a cell whose smallest value is low and whose values spread over spread:
   linear up, linear down, mirror with the low at both ends, mirror with the low in the middle. *)
Definition cell_shapes (low spread : int) : seq (int * int * int * int) :=
  [:: (2 * low, spread, 2 * low + spread, spread);
      (2 * low + 2 * spread, - spread, 2 * low + spread, - spread);
      (2 * low, 2 * spread, 2 * low + 2 * spread, - 2 * spread);
      (2 * low + 2 * spread, - 2 * spread, 2 * low, 2 * spread)].

(* A map of the fine positions below K into themselves, one to one there, as a map of 'I_K. *)
Definition fine_perm (K : nat) (pi : nat -> nat) (h : forall p, (p < K)%N -> (pi p < K)%N)
  (i : 'I_K) : 'I_K := Ordinal (h i (ltn_ord i)).

Lemma fine_perm_inj (K : nat) (pi : nat -> nat) (h : forall p, (p < K)%N -> (pi p < K)%N) :
  (forall p q, (p < K)%N -> (q < K)%N -> pi p = pi q -> p = q) -> injective (fine_perm h).
Proof.
by move=> pinj [p pK] [q qK] /(congr1 val) /= e; apply: val_inj; exact: pinj.
Qed.

(* A cell whose fine cell p carries 2 k low + spread (2 pi(p) + 1), pi a permutation. *)
Lemma cell_bathtub_linear (j : nat) (low spread : int) c (pi : nat -> nat)
    (A : {set 'I_(2 * j)}) :
  (0 < j)%N -> 0 <= spread ->
  forall h : (forall p, (p < 2 * j)%N -> (pi p < 2 * j)%N),
  (forall p q, (p < 2 * j)%N -> (q < 2 * j)%N -> pi p = pi q -> p = q) ->
  (forall p, (p < 2 * j)%N ->
     cell_value j c p = (2 * (2 * j))%N%:R * low + spread * (2 * pi p + 1)%N%:R) ->
  (2 * (2 * j))%N%:R * low * #|A|%:R + spread * #|A|%:R ^+ 2 <= \sum_(p in A) cell_value j c p.
Proof.
move=> j0 s0 h pinj hval; rewrite -(ler_int rat_numDomainType) rmorph_sum /=.
set b : rat := (2 * (2 * j))%N%:R * low%:~R; set w : rat := (2 * (2 * j))%N%:R * spread%:~R.
have jR : (j%:R : rat) != 0 by rewrite pnatr_eq0 -lt0n.
rewrite (eq_bigr (fun i => b + w * (((fine_perm h i : nat)%:R + 1 / 2%:R) / (2 * j)%N%:R)));
  last first.
  move=> i _; rewrite hval //= rmorphD !rmorphM /= !rmorph_nat /b /w.
  by rewrite !(natrD, natrM); field.
have K0 : (0 < 2 * j)%N by rewrite muln_gt0.
have w0 : 0 <= w by rewrite /w mulr_ge0 ?ler0n ?ler0z.
apply: le_trans (@bathtub_linear_perm (2 * j) b w (fine_perm h) A (fine_perm_inj pinj) K0 w0).
rewrite le_eqVlt; apply/orP; left; apply/eqP.
by rewrite rmorphD !rmorphM /= !rmorph_nat /b /w !(natrD, natrM); field.
Qed.

(* A cell whose fine cell p carries 2 k low + 2 spread (2 floor(pi(p) / 2) + 1), pi a
   permutation: each value is taken by two fine cells. *)
Lemma cell_bathtub_mirror (j : nat) (low spread : int) c (pi : nat -> nat)
    (A : {set 'I_(2 * j)}) :
  (0 < j)%N -> 0 <= spread ->
  forall h : (forall p, (p < 2 * j)%N -> (pi p < 2 * j)%N),
  (forall p q, (p < 2 * j)%N -> (q < 2 * j)%N -> pi p = pi q -> p = q) ->
  (forall p, (p < 2 * j)%N ->
     cell_value j c p = (2 * (2 * j))%N%:R * low + 2 * spread * (2 * (pi p)./2 + 1)%N%:R) ->
  (2 * (2 * j))%N%:R * low * #|A|%:R + spread * #|A|%:R ^+ 2 <= \sum_(p in A) cell_value j c p.
Proof.
move=> j0 s0 h pinj hval; rewrite -(ler_int rat_numDomainType) rmorph_sum /=.
set b : rat := (2 * (2 * j))%N%:R * low%:~R; set w : rat := (2 * (2 * j))%N%:R * spread%:~R.
have jR : (j%:R : rat) != 0 by rewrite pnatr_eq0 -lt0n.
rewrite (eq_bigr (fun i => b + w * (((fine_perm h i : nat)./2%:R + 1 / 2%:R) / j%:R)));
  last first.
  move=> i _; rewrite hval //= rmorphD !rmorphM /= !rmorph_nat /b /w.
  by rewrite !(natrD, natrM); field.
have w0 : 0 <= w by rewrite /w mulr_ge0 ?ler0n ?ler0z.
apply: le_trans (@bathtub_mirror_perm j b w (fine_perm h) A (fine_perm_inj pinj) j0 w0).
rewrite le_eqVlt; apply/orP; left; apply/eqP.
by rewrite rmorphD !rmorphM /= !rmorph_nat /b /w !(natrD, natrM); field.
Qed.

(* In the four shapes the fine cells carry the values of the linear or the mirror cell in the
   order of a permutation: linear up p, linear down 2 j - 1 - p; mirror with the low at both
   ends 2 p on the first half and 2 (2 j - 1 - p) + 1 on the second, with the low in the
   middle 2 (j - 1 - p) on the first half and 2 (p - j) + 1 on the second. *)
Theorem cell_bathtub (j : nat) (low spread : int) c (A : {set 'I_(2 * j)}) :
  (0 < j)%N -> 0 <= spread -> c \in cell_shapes low spread ->
  (2 * (2 * j))%N%:R * low * #|A|%:R + spread * #|A|%:R ^+ 2 <= \sum_(p in A) cell_value j c p.
Proof.
move=> j0 s0; rewrite !inE => /or4P [] /eqP ->.
- apply: (@cell_bathtub_linear _ _ _ _ (fun p => p)) => // p pj.
  rewrite /cell_value; case: ifP => hp; first by nia.
  have : (2 * (p - j) + 1 + 2 * j = 2 * p + 1)%N by lia.
  by move: (2 * (p - j) + 1)%N (2 * p + 1)%N => x y e; nia.
- apply: (@cell_bathtub_linear _ _ _ _ (fun p => 2 * j - 1 - p)%N) => //=; try lia.
  move=> p pj; rewrite /cell_value; case: ifP => hp.
    have : (2 * p + 1 + (2 * (2 * j - 1 - p) + 1) = 2 * (2 * j))%N by lia.
    by move: (2 * p + 1)%N (2 * (2 * j - 1 - p) + 1)%N => x y e; nia.
  have : (2 * (p - j) + 1 + (2 * (2 * j - 1 - p) + 1) = 2 * j)%N by lia.
  by move: (2 * (p - j) + 1)%N (2 * (2 * j - 1 - p) + 1)%N => x y e; nia.
- apply: (@cell_bathtub_mirror _ _ _ _
    (fun p => if p < j then 2 * p else 2 * (2 * j - 1 - p) + 1)%N) => //=.
  + by move=> p pj; case: ifP; lia.
  + by move=> p q pj qj; case: ifP => hp; case: ifP => hq; lia.
  move=> p pj; rewrite /cell_value; case: ifP => hp; rewrite -divn2.
    have : ((2 * p) %/ 2 = p)%N by lia.
    by move=> ->; nia.
  have : (2 * (p - j) + 1 + (2 * ((2 * (2 * j - 1 - p) + 1) %/ 2) + 1) = 2 * j)%N by lia.
  by move: (2 * (p - j) + 1)%N (2 * ((2 * (2 * j - 1 - p) + 1) %/ 2) + 1)%N => x y e; nia.
- apply: (@cell_bathtub_mirror _ _ _ _
    (fun p => if p < j then 2 * (j - 1 - p) else 2 * (p - j) + 1)%N) => //=.
  + by move=> p pj; case: ifP; lia.
  + by move=> p q pj qj; case: ifP => hp; case: ifP => hq; lia.
  move=> p pj; rewrite /cell_value; case: ifP => hp; rewrite -divn2.
    have : (2 * p + 1 + (2 * ((2 * (j - 1 - p)) %/ 2) + 1) = 2 * j)%N by lia.
    by move: (2 * p + 1)%N (2 * ((2 * (j - 1 - p)) %/ 2) + 1)%N => x y e; nia.
  have : (2 * ((2 * (p - j) + 1) %/ 2) + 1 = 2 * (p - j) + 1)%N by lia.
  by move=> ->; nia.
Qed.
