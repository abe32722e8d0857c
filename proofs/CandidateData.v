(* Twins of the statement file's candidate data (quarter sums, field samples, field_base,
   field_width, quad) that evaluation runs fast, each proven equal to its definition. *)

From mathcomp Require Import all_ssreflect all_algebra.
From Delta3 Require Import Statement Value.

Set Implicit Arguments.
Unset Strict Implicit.
Unset Printing Implicit Defensive.

Import GRing.Theory Num.Theory.
Local Open Scope ring_scope.

(* acc followed by acc plus each prefix sum of s. *)
Fixpoint prefix_sums (acc : int) (s : seq int) : seq int :=
  acc :: (if s is x :: s' then prefix_sums (acc + x) s' else [::]).

Lemma nth_prefix_sums (acc : int) s n : (n <= size s)%N ->
  nth 0 (prefix_sums acc s) n = acc + \sum_(i < n) nth 0 s i.
Proof.
elim: s acc n => [|x s IH] acc [|n] //=; rewrite ?big_ord0 ?addr0 // ltnS => le.
by rewrite IH // big_ord_recl /= addrA.
Qed.

(* The quarter sums at y = 0, ..., 2192. *)
Definition quarter_table : seq int :=
  prefix_sums 0 [seq sign_at (q %/ 4) | q <- iota 0 2192].

Definition quarter_sum_t (tab : seq int) (y : int) : int := nth 0 tab (clamp_quarters y).

Lemma clamp_quarters_le y : (clamp_quarters y <= 2192)%N.
Proof. by rewrite /clamp_quarters; case: ifP => // _; rewrite geq_minr. Qed.

Lemma quarter_sum_table y : quarter_sum y = quarter_sum_t quarter_table y.
Proof.
rewrite /quarter_sum_t /quarter_table nth_prefix_sums ?size_map ?size_iota ?clamp_quarters_le //.
rewrite add0r; apply: eq_bigr => q _; rewrite (nth_map 0%nat) ?size_iota ?nth_iota //.
  exact: leq_trans (ltn_ord q) (clamp_quarters_le y).
exact: leq_trans (ltn_ord q) (clamp_quarters_le y).
Qed.

Definition raw_field_t (tab : seq int) (x : int) : int :=
  quarter_sum_t tab (divz x 2) - quarter_sum_t tab (divz x 2 + 1096)
  + quarter_sum_t tab (2 * x - 2192) - quarter_sum_t tab (2 * x).

Definition field_sample_t (tab : seq int) (u k : nat) : int :=
  sign_at u * raw_field_t tab (4 * u + 2 * k)%nat.

Definition field_low_spread_t (tab : seq int) (u : nat) : int * int :=
  let g0 := field_sample_t tab u 0 in
  let g1 := field_sample_t tab u 1 in
  let g2 := field_sample_t tab u 2 in
  if g0 + g2 == 2 * g1 then (if g0 <= g2 then g0 else g2, `|g2 - g0|)
  else if g0 == g2 then (if g0 <= g1 then g0 else g1, `|g0 - g1|)
  else (0, 0).

Lemma field_low_spread_table (u : 'I_548) :
  field_low_spread u = field_low_spread_t quarter_table u.
Proof.
have rawE x : raw_field x = raw_field_t quarter_table x.
  by rewrite /raw_field /raw_field_t !quarter_sum_table.
have signE : sign (candidate u) = sign_at u by [].
rewrite /field_low_spread /field_low_spread_t /field_sample /field_sample_t !rawE signE.
by [].
Qed.

(* (low, d) of cells 0, ..., 547. *)
Definition field_table : seq (int * int) :=
  let tab := quarter_table in [seq field_low_spread_t tab u | u <- iota 0 548].

Lemma field_table_nth (u : 'I_548) : nth (0, 0) field_table u = field_low_spread u.
Proof.
by rewrite /field_table (nth_map 0%nat) ?size_iota // nth_iota // field_low_spread_table.
Qed.

Definition quad_band_n (a b : nat) : int :=
  let t : int := (2 * a)%:Z - b%:Z in
  let same := sign_at a * sign_at b in
  if (1 <= t) && (t <= 546) then 2 * same
  else if t \in [:: -1; 0; 547; 548] then same - 1
  else 0.

Lemma quad_band_n_ok (a b : 'I_548) : quad_band a b = quad_band_n a b.
Proof. reflexivity. Qed.
