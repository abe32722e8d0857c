(* A checker of continuum certificates, written in Gallina: a boolean function that redoes
   the checks of the verifier (ranges, field distributions, quad's reflection, row budgets,
   sector residuals) in exact integer arithmetic. Every number is a binary integer (Z): the
   candidate's small numbers are binary integers (Z). Its soundness is in CheckerSound.v and
   CheckerSectors.v (check_sound). *)

From mathcomp Require Import all_ssreflect all_algebra.
From mathcomp Require Import ssrZ.
From Coq Require Import ZArith.
From Delta3 Require Import Statement Value CandidateData.

Set Implicit Arguments.
Unset Strict Implicit.
Unset Printing Implicit Defensive.

(* A continuum certificate: D, R, then U, V (274 rows of 274), NA, NB (lower triangles: row i
   has i + 1 entries), eta (274), and the two factors (lower triangles). *)
Record cert := Cert {
  c_D : Z; c_R : Z;
  c_U : seq (seq Z); c_V : seq (seq Z);
  c_NA : seq (seq Z); c_NB : seq (seq Z);
  c_eta : seq Z;
  c_FS : seq (seq Z); c_FA : seq (seq Z)
}.

Definition half : nat := 274.

Definition zget (l : seq Z) (k : nat) : Z := nth 0%Z l k.
Definition get2 (l : seq (seq Z)) (i j : nat) : Z := zget (nth [::] l i) j.
(* Entry (i, j) of the symmetric matrix stored as its lower triangle. *)
Definition tri (l : seq (seq Z)) (i j : nat) : Z :=
  if j <= i then get2 l i j else get2 l j i.

Definition zsum (l : seq Z) : Z := foldr Z.add 0%Z l.

Fixpoint dot (l1 l2 : seq Z) : Z :=
  match l1, l2 with
  | x :: l1', y :: l2' => Z.add (Z.mul x y) (dot l1' l2')
  | _, _ => 0%Z
  end.

(* ---- The candidate's data in binary integers. *)

Local Open Scope Z_scope.

(* quad_band for t = 2a - b and same = s[a] s[b]. *)
Definition band (t same : Z) : Z :=
  if (1 <=? t) && (t <=? 546) then 2 * same
  else if (t =? -1) || (t =? 0) || (t =? 547) || (t =? 548) then same - 1
  else 0.

Definition signsZ : seq Z := [seq if b then 1 else -1 | b <- candidate_cells].

(* (low, d) of every cell. *)
Definition fieldZ : seq (Z * Z) := [seq (Z_of_int p.1, Z_of_int p.2) | p <- field_table].

Definition baseZ (u : nat) : Z := (nth (0, 0) fieldZ u).1 / 4.
Definition widthZ (u : nat) : Z := (nth (0, 0) fieldZ u).2 / 4.

Definition quad_entry (a b : nat) (sa sb wa : Z) : Z :=
  let az := Z.of_nat a in let bz := Z.of_nat b in
  band (2 * az - bz) (sa * sb) + band (2 * bz - az) (sa * sb) + (if a == b then wa else 0).

(* Row a of quad. *)
Definition quad_row (a : nat) : seq Z :=
  let sa := nth 0 signsZ a in let wa := widthZ a in
  [seq quad_entry a b.1 sa b.2 wa | b <- zip (iota 0 548) signsZ].

Definition quad_rows : seq (seq Z) := [seq quad_row a | a <- iota 0 548].

(* Check 3: every cell has one of the two shapes (otherwise d = 0), low and d are multiples
   of 4, field_base >= 0, field_width in 1..3; cells u and 547 - u have equal data. *)
Definition cell_ok (p : Z * Z) : bool :=
  [&& p.1 mod 4 =? 0, p.2 mod 4 =? 0, 0 <=? p.1, 4 <=? p.2 & p.2 <=? 12].

Definition field_ok : bool := all cell_ok fieldZ && (fieldZ == rev fieldZ).

(* Check 4: quad[547 - a][547 - b] = quad[a][b]. *)
Definition quad_ok : bool :=
  (size quad_rows == 548)%nat && all (fun r => (size r == 548)%nat) quad_rows
  && (rev [seq rev r | r <- quad_rows] == quad_rows).

Local Close Scope Z_scope.

(* ---- The certificate's checks. *)

Definition is_ge0 (x : Z) : bool := Z.leb 0%Z x.

Definition square_shape (l : seq (seq Z)) : bool :=
  (size l == half) && all (fun r => size r == half) l.

Definition triangle_shape (l : seq (seq Z)) : bool :=
  (size l == half) && all (fun p => size p.2 == p.1.+1) (zip (iota 0 half) l).

(* Check 1 and the shape of the tables. *)
Definition ranges_ok (c : cert) : bool :=
  [&& Z.leb 1%Z (c_D c), Z.leb 1%Z (c_R c),
      square_shape (c_U c), square_shape (c_V c),
      triangle_shape (c_NA c), triangle_shape (c_NB c),
      size (c_eta c) == half,
      triangle_shape (c_FS c), triangle_shape (c_FA c),
      all (all is_ge0) (c_U c), all (all is_ge0) (c_V c),
      all (all is_ge0) (c_NA c), all (all is_ge0) (c_NB c) & all is_ge0 (c_eta c)].

(* Check 5: 274 eta_i + sum_k (U_ik + V_ik) <= field_base_i D. *)
Definition budget_ok (c : cert) (i : nat) : bool :=
  Z.leb (Z.add (Z.mul 274%Z (zget (c_eta c) i))
                     (Z.add (zsum (nth [::] (c_U c) i)) (zsum (nth [::] (c_V c) i))))
           (Z.mul (baseZ i) (c_D c)).

(* The sector entries p_sym (sym = true) and p_anti. *)
Definition sector_entry (c : cert) (sym : bool) (qr : seq Z) (i j : nat) : Z :=
  let q := nth 0%Z qr j in
  let q' := nth 0%Z qr (547 - j) in
  let pm x y := if sym then Z.add x y else Z.sub x y in
  let us := Z.add (get2 (c_U c) i j) (get2 (c_U c) j i) in
  let vs := Z.add (get2 (c_V c) i j) (get2 (c_V c) j i) in
  let n := pm (tri (c_NA c) i j) (tri (c_NB c) i j) in
  let base := Z.sub (Z.mul (c_D c) (pm q q')) (Z.mul 2%Z n) in
  let etas := if sym then Z.mul 2%Z (Z.add (zget (c_eta c) i) (zget (c_eta c) j))
              else 0%Z in
  Z.add base (Z.add (pm us vs) etas).

(* Row i of the residual R^2 P - 2 D F F^T. *)
Definition residual_row (c : cert) (sym : bool) (F : seq (seq Z)) (qr : seq Z) (i : nat)
    : seq Z :=
  let r2 := Z.mul (c_R c) (c_R c) in
  let d2 := Z.mul 2%Z (c_D c) in
  let Fi := nth [::] F i in
  [seq Z.sub (Z.mul r2 (sector_entry c sym qr i j)) (Z.mul d2 (dot Fi (nth [::] F j)))
  | j <- iota 0 half].

(* The margin of row i: the diagonal entry less the absolute values of the others. *)
Definition row_margin (r : seq Z) (i : nat) : Z :=
  let d := zget r i in
  Z.sub d (Z.sub (zsum [seq Z.abs x | x <- r]) (Z.abs d)).

Definition sector_ok (c : cert) (sym : bool) (F : seq (seq Z)) (m : Z) : bool :=
  all (fun i => Z.leb m (row_margin (residual_row c sym F (nth [::] quad_rows i) i) i))
      (iota 0 half).

(* Checks 1 and 3 to 6, every residual margin at least m >= 0. *)
Definition check (c : cert) (m : Z) : bool :=
  [&& is_ge0 m, ranges_ok c, field_ok, quad_ok,
      all (budget_ok c) (iota 0 half),
      sector_ok c true (c_FS c) m & sector_ok c false (c_FA c) m].
