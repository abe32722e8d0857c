(* Step 3 (the quadratic term, cell by cell): with m = (a + sigma) h and x = (b + nu) h,
   h = 1/548, sigma and nu in [0, 1), the point (x, m) lies in the region R of (2) exactly
   when 0 <= t + 2 sigma - nu <= 548 with t = 2a - b (x lies in [0, 1] for every cell b
   below 548). So the pair of cells (a, b) lies wholly inside R exactly when
   1 <= t <= 546 and wholly outside exactly when t <= -2 or t >= 549; for t = -1, 0, 547
   and 548 it is partly inside: the three cases of quad_band. *)

From mathcomp Require Import all_ssreflect all_algebra zify.

Set Implicit Arguments.
Unset Strict Implicit.
Unset Printing Implicit Defensive.

Import Order.POrderTheory Order.TotalTheory GRing.Theory Num.Theory.
Local Open Scope ring_scope.

(* The offsets inside a pair of cells: sigma and nu in [0, 1). *)
Definition in_cell (r : rat) : bool := (0 <= r) && (r < 1).

(* (x, m) in R, in cell units: 0 <= 2m - x <= 548. *)
Definition in_region (t : int) (sigma nu : rat) : bool :=
  (0 <= t%:~R + 2%:R * sigma - nu) && (t%:~R + 2%:R * sigma - nu <= 548%:R).

Lemma intr_le (m n : int) : (m <= n) = (m%:~R <= n%:~R :> rat).
Proof. by rewrite ler_int. Qed.

Lemma region_witness_low (t : int) : t <= 0 -> ~~ in_region t 0 (1 / 2%:R).
Proof.
move=> t0; rewrite /in_region negb_and -ltNge; apply/orP; left.
rewrite mulr0 addr0 subr_lt0; apply: le_lt_trans (_ : (0 : int)%:~R < _) => //.
by rewrite -intr_le.
Qed.

Lemma region_witness_high (t : int) : 547 <= t -> ~~ in_region t (3 / 4%:R) 0.
Proof.
move=> t547; rewrite /in_region negb_and -!ltNge; apply/orP; right.
rewrite subr0; apply: lt_le_trans (_ : _ < (547 : int)%:~R + 3 / 2%:R) _ => //.
by rewrite (_ : 2%:R * (3 / 4%:R) = 3 / 2%:R :> rat) // ler_add2r -intr_le.
Qed.

Lemma region_witness_in (t : int) :
  -1 <= t -> t <= 548 -> exists sigma nu, [&& in_cell sigma, in_cell nu & in_region t sigma nu].
Proof.
move=> tl th; case: (lerP t 0) => t0.
  exists (3 / 4%:R), 0; rewrite /in_region /in_cell /=.
  rewrite (_ : 2%:R * (3 / 4%:R) = 3 / 2%:R :> rat) // subr0; apply/andP; split.
    apply: le_trans (_ : 0 <= (-1 : int)%:~R + 3 / 2%:R) _ => //.
    by rewrite ler_add2r -intr_le.
  apply: le_trans (_ : _ <= (0 : int)%:~R + 3 / 2%:R) _ => //.
  by rewrite ler_add2r -intr_le.
exists 0, (1 / 2%:R); rewrite /in_region /in_cell /= mulr0 addr0; apply/andP; split.
  apply: le_trans (_ : 0 <= (1 : int)%:~R - 1 / 2%:R) _ => //.
  by rewrite ler_add2r -intr_le.
apply: le_trans (_ : _ <= (548 : int)%:~R - 1 / 2%:R) _ => //.
by rewrite ler_add2r -intr_le.
Qed.

(* Dropping -nu or 2 sigma moves 2m - x by a bounded amount. *)
Lemma region_drop_nu (T sigma nu : rat) : in_cell nu -> T + 2%:R * sigma - nu <= T + 2%:R * sigma.
Proof. by case/andP=> n0 _; rewrite ler_subl_addr ler_addl. Qed.

Lemma region_twice_sigma (sigma : rat) : in_cell sigma -> 0 <= 2%:R * sigma < 2%:R.
Proof.
case/andP=> s0 s1; rewrite mulr_ge0 //=.
by rewrite -[X in _ < X]mulr1 ltr_pmul2l.
Qed.

(* The pair of cells with t = 2a - b lies wholly inside R exactly when 1 <= t <= 546. *)
Theorem pair_inside_iff (t : int) :
  (forall sigma nu, in_cell sigma -> in_cell nu -> in_region t sigma nu)
  <-> (1 <= t) && (t <= 546).
Proof.
split=> [h | /andP [t1 t546] sigma nu cs cn].
  case: (lerP t 0) => t0.
    by have := region_witness_low t0; rewrite h.
  case: (lerP 547 t) => t547.
    by have := region_witness_high t547; rewrite h.
  by apply/andP; split; lia.
have /andP [s0 s2] := region_twice_sigma cs.
have /andP [n0 n1] := cn.
have T1 : 1 <= t%:~R :> rat by rewrite (_ : 1 = (1 : int)%:~R) // -intr_le.
have T546 : t%:~R <= 546%:R :> rat by rewrite (_ : 546%:R = (546 : int)%:~R) // -intr_le.
apply/andP; split.
  rewrite subr_ge0; apply: le_trans (ltW n1) _; apply: le_trans T1 _.
  by rewrite ler_addl.
apply: le_trans (region_drop_nu _ _ cn) _.
apply: le_trans (_ : _ <= 546%:R + 2%:R) _ => //.
by apply: ler_add => //; exact: ltW.
Qed.

(* It lies wholly outside R exactly when t <= -2 or t >= 549. *)
Theorem pair_outside_iff (t : int) :
  (forall sigma nu, in_cell sigma -> in_cell nu -> ~~ in_region t sigma nu)
  <-> (t <= -2) || (549 <= t).
Proof.
split=> [h | tt sigma nu cs cn].
  case: (lerP t (-2)) => // tl; case: (lerP 549 t) => // th.
  have [sigma [nu /and3P [cs cn r]]] : exists sigma nu,
      [&& in_cell sigma, in_cell nu & in_region t sigma nu].
    by apply: region_witness_in; lia.
  by have := h sigma nu cs cn; rewrite r.
have /andP [s0 s2] := region_twice_sigma cs.
have /andP [n0 n1] := cn.
rewrite /in_region negb_and -!ltNge; apply/orP.
case/orP: tt => [tl | th]; [left | right].
  apply: le_lt_trans (region_drop_nu _ _ cn) _.
  apply: le_lt_trans (_ : _ <= (-2 : int)%:~R + 2%:R * sigma) _.
    by rewrite ler_add2r -intr_le.
  by rewrite (_ : (-2 : int)%:~R = - 2%:R :> rat) // addrC subr_lt0.
apply: lt_le_trans (_ : _ < t%:~R - nu) _.
  apply: lt_le_trans (_ : _ < (549 : int)%:~R - nu) _.
    by rewrite ltr_subr_addl (_ : (549 : int)%:~R = 548%:R + 1 :> rat) // addrC ltr_add2l.
  by rewrite ler_add2r -intr_le.
by rewrite ler_add2r ler_addl.
Qed.

(* Otherwise, for t = -1, 0, 547 or 548, some points of the pair lie inside R and some
   outside. *)
Theorem pair_partly_inside (t : int) :
  t \in [:: -1; 0; 547; 548] ->
  (exists sigma nu, [&& in_cell sigma, in_cell nu & in_region t sigma nu]) /\
  (exists sigma nu, [&& in_cell sigma, in_cell nu & ~~ in_region t sigma nu]).
Proof.
move=> tin; have [tl th] : -1 <= t /\ t <= 548.
  by move: tin; rewrite !inE => /or4P [] /eqP ->.
split; first exact: region_witness_in.
case: (lerP t 0) => t0.
  by exists 0, (1 / 2%:R); rewrite (region_witness_low t0) andbT.
have t547 : 547 <= t by move: tin t0; rewrite !inE => /or4P [] /eqP ->.
by exists (3 / 4%:R), 0; rewrite (region_witness_high t547) andbT.
Qed.
