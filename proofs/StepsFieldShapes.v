(* Every candidate cell has one of the four shapes of the bathtub bound: the field of the refined
   candidate on cell v (field_block) has the offsets and slopes of the shape given by the cell's
   (low, spread) in the statement's field data. A finite check over the 548 cells, run by
   evaluating twins of the prefix sums. *)

From mathcomp Require Import all_ssreflect all_algebra zify.
From Delta3 Require Import Statement Value CandidateData StepsField StepsCellBathtub.

Set Implicit Arguments.
Unset Strict Implicit.
Unset Printing Implicit Defensive.

Import GRing.Theory Num.Theory.
Local Open Scope ring_scope.

Definition coarse_prefix_table : seq int :=
  prefix_sums 0 [seq coarse_sign v | v <- iota 0 548].

Lemma coarse_prefix_tableE w : (w <= 548)%N -> coarse_prefix w = nth 0 coarse_prefix_table w.
Proof.
move=> w548; rewrite /coarse_prefix_table nth_prefix_sums ?size_map ?size_iota // add0r.
by apply: eq_bigr => v _; rewrite (nth_map 0%N) ?size_iota ?nth_iota //;
  apply: leq_trans (ltn_ord v) w548.
Qed.

Definition shifted_prefix_t (w : nat) : int :=
  if (w < 548)%N then nth 0 coarse_prefix_table w
  else - nth 0 coarse_prefix_table (w - 548).

Definition field_offset_t (v h : nat) : int :=
  - 2%:R * coarse_sign v *
    (4%:R * shifted_prefix_t (2 * v + h)
     + 4%:R * (nth 0 coarse_prefix_table (v./2 + 274) - nth 0 coarse_prefix_table v./2)
     + (2 * odd v + h)%N%:R * (coarse_sign (v./2 + 274) - coarse_sign v./2)).

Lemma field_offset_table v h : (v < 548)%N -> (h <= 1)%N -> field_offset v h = field_offset_t v h.
Proof.
move=> v548 h1.
have hv : (v./2 <= 273)%N.
  by have := odd_double_half v; rewrite -muln2; case: (odd v) => /=; lia.
rewrite /field_offset /field_offset_t /shifted_prefix /shifted_prefix_t.
by case: ifP => w548; rewrite !coarse_prefix_tableE //; lia.
Qed.

(* The offsets and slopes of cell v, halves 0 and 1, in the order of cell_value. *)
Definition cell_coefs (v : nat) : int * int * int * int :=
  (field_offset v 0, field_slope v 0, field_offset v 1, field_slope v 1).

Definition shape_ok (v : nat) : bool :=
  let: (low, spread) := nth (0, 0) field_table v in
  (0 <= spread)
  && ((field_offset_t v 0, field_slope v 0, field_offset_t v 1, field_slope v 1)
        \in cell_shapes low spread).

Lemma all_shapes_ok : all shape_ok (iota 0 548).
Proof. vm_compute; reflexivity. Qed.

Theorem field_shapes (v : 'I_548) :
  0 <= (field_low_spread v).2
  /\ cell_coefs v \in cell_shapes (field_low_spread v).1 (field_low_spread v).2.
Proof.
have := all_nthP 0%N all_shapes_ok v; rewrite size_iota nth_iota // add0n => /(_ (ltn_ord v)).
rewrite /shape_ok /cell_coefs field_table_nth !field_offset_table //.
by case: (field_low_spread v) => low spread /andP [].
Qed.
