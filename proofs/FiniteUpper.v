(* The sampled candidate: colouring position a of {0, ..., n-1} by the candidate at the point
   (a + 1/2)/n gives at most 117 n^2 / 2192 + 11 n + 10 monochromatic progressions. *)

From mathcomp Require Import all_ssreflect all_algebra zify ring.
From Delta3 Require Import Statement Value FiniteCount FiniteBound FiniteRefine FiniteLipschitz FiniteRuns.

Set Implicit Arguments.
Unset Strict Implicit.
Unset Printing Implicit Defensive.

Import GRing.Theory Num.Theory Order.TTheory.

Lemma score_ext N M (s : 'I_N -> bool) (t : 'I_M -> bool) :
  N = M -> (forall i, colour_at s i = colour_at t i) -> score s = score t.
Proof.
move=> e; move: t; rewrite -e => t h; apply: eq_bigr => a _; apply: eq_bigr => b _.
by rewrite -(colour_at_ord s a) -(colour_at_ord s b) -(colour_at_ord t a)
           -(colour_at_ord t b) !h.
Qed.

Local Notation cand v := (colour_at candidate v).

(* The candidate changes colour 11 times: between its 12 runs. *)
Lemma candidate_changes : \sum_(v < 548) (cand v != cand v.+1) = 11.
Proof.
rewrite (eq_bigr (fun v : 'I_548 =>
  (nth false candidate_cells v != nth false candidate_cells v.+1 : nat)));
  last by move=> v _; rewrite !colour_at_candidate.
rewrite (big_iota 0 addn 548 (fun v =>
  (nth false candidate_cells v != nth false candidate_cells v.+1 : nat))).
by vm_compute.
Qed.

Section Sampled.

Variable n : nat.
Variable n0 : 0 < n.

(* The candidate cell of the point (a + 1/2)/n. *)
Definition sample_cell (a : nat) : nat := (548 * a + 274) %/ n.

Definition sampled (a : 'I_n) : bool := cand (sample_cell a).

Lemma colour_sampled a : a < n -> colour_at sampled a = cand (sample_cell a).
Proof. by move=> an; rewrite /colour_at insubT. Qed.

Lemma sample_cell_mono a : sample_cell a <= sample_cell a.+1.
Proof. by apply: leq_div2r; lia. Qed.

Lemma sample_cell_lt a : a < n -> sample_cell a < 548.
Proof. by move=> an; rewrite /sample_cell ltn_divLR //; lia. Qed.

(* At most 11 colour changes, hence |E - O| <= 12. *)
Lemma sampled_changes :
  \sum_(a < n.-1) (colour_at sampled a != colour_at sampled a.+1) <= 11.
Proof.
rewrite -candidate_changes.
apply: (@leq_trans (\sum_(a < n.-1) has_change (fun v => cand v) (sample_cell a) (sample_cell a.+1))).
  apply: leq_sum => a _.
  have an : a.+1 < n by have := ltn_ord a; lia.
  rewrite !colour_sampled //; last by lia.
  case: (boolP (has_change _ _ _)) => [_ | nc]; first exact: leq_b1.
  rewrite [cand (sample_cell a.+1)](const_window nc) ?eqxx //.
  by rewrite sample_cell_mono leqnn.
apply: (@windows_changes (fun v => cand v) sample_cell (fun a => sample_cell a.+1) n.-1 548)
  => a.
  by rewrite sample_cell_mono leqnn.
by move=> an; apply: ltnW; apply: sample_cell_lt; lia.
Qed.

Local Open Scope ring_scope.

Lemma sampled_alt_sum : `|\sum_(a < n) alt a * x sampled a| <= 12%:R.
Proof.
have := alt_sum_changes (colour_at sampled) n.
rewrite /alt_sum => h; apply: (le_trans h).
have := sampled_changes; rewrite -(ler_nat int_numDomainType) => c.
move: c; lia.
Qed.

Local Close Scope ring_scope.

(* The sampled candidate refined into 548 n cells, and the candidate refined into the same. *)
Definition fine_sampled : 'I_(548 * n) -> bool := refinement 548 sampled.
Definition fine_candidate (i : 'I_(548 * n)) : bool := cand (i %/ n).

Lemma colour_fine_candidate i : colour_at fine_candidate i = cand (i %/ n).
Proof.
rewrite /colour_at; case: insubP => [j _ vj | ij] /=; first by rewrite /fine_candidate vj.
have ge : 548 <= i %/ n by rewrite leq_divRL // leqNgt.
by rewrite /colour_at insubN // -leqNgt.
Qed.

(* The candidate's score 128232 is 234 * 548, written so for the arithmetic below. *)
Lemma score_candidate_factored : score candidate = 234 * 548.
Proof. by rewrite candidate_score mulnA. Qed.

Lemma score_fine_candidate : score fine_candidate = n ^ 2 * score candidate.
Proof.
rewrite -score_refinement //.
apply: score_ext; first exact: mulnC.
by move=> i; rewrite colour_fine_candidate colour_refine.
Qed.

Lemma score_fine_sampled : score fine_sampled = 548 ^ 2 * score sampled.
Proof. exact: score_refinement. Qed.

(* The two fine colourings differ only inside the cells of the sampled candidate that hold a
   change of the candidate: at most 11 of them, 548 fine cells each. *)
Lemma fine_differences :
  \sum_(i < 548 * n) (colour_at fine_candidate i != colour_at fine_sampled i) <= 548 * 11.
Proof.
rewrite (sum_blocks 548 n (fun i => (colour_at fine_candidate i != colour_at fine_sampled i : nat))).
pose lo a := (548 * a) %/ n; pose hi a := (548 * a + 547) %/ n.
apply: (@leq_trans (\sum_(a < n) 548 * has_change (fun v => cand v) (lo a) (hi a))).
  apply: leq_sum => a _.
  case: (boolP (has_change _ _ _)) => [_ | nc].
    rewrite muln1 -[X in _ <= X](card_ord 548) -sum1_card.
    by apply: leq_sum => p _; apply: leq_b1.
  rewrite muln0 leqn0; apply/eqP; apply: big1 => p _.
  rewrite /fine_sampled colour_fine_candidate colour_refine // div_block //.
  rewrite colour_sampled //.
  have inw : forall w, 548 * a <= w <= 548 * a + 547 -> lo a <= w %/ n <= hi a.
    by move=> w /andP [l h]; rewrite !leq_div2r.
  rewrite (const_window nc); last by apply: inw; have := ltn_ord p; lia.
  rewrite [cand (sample_cell _)](const_window nc) ?eqxx //.
  by apply: inw; lia.
rewrite -big_distrr leq_mul2l /=.
apply: (@leq_trans (\sum_(v < 548) (cand v != cand v.+1))); last by rewrite candidate_changes.
apply: (@windows_changes (fun v => cand v) lo hi n 548) => a.
  by rewrite !leq_div2r //; lia.
move=> an; rewrite /hi; apply: ltnW; rewrite ltn_divLR //; lia.
Qed.

End Sampled.

Local Open Scope ring_scope.

Theorem progressions_upper : progressions_upper_statement.
Proof.
move=> n n0; exists (@sampled n).
have hL := score_lipschitz (@fine_candidate n) (@fine_sampled n).
rewrite score_fine_sampled score_fine_candidate // score_candidate_factored in hL.
have hd := fine_differences n0.
have hnd := leq_mul (leqnn n) hd.
have /andP [_ hi] := count_score_bounds (@sampled n).
set S := \sum_(a < n) alt a * x (@sampled n) a in hi.
have hS2 : S ^+ 2 <= 144.
  rewrite -real_normK ?num_real // expr2.
  have h := sampled_alt_sum n0; have p := normr_ge0 S.
  exact: (le_trans (ler_pmul p p h h)).
set C := count _ in hi *; set Sc := score _ in hL hi.
move: hL hnd; set D := (\sum_(i < 548 * n) _)%N => hL hnd.
have h16 : (16 * C + 6 * n <= 2 * Sc + 145)%N.
  rewrite -(ler_nat int_numDomainType) !natrD.
  move: hi hS2; rewrite !natrM; lia.
apply: upper_rat.
clear -hL hnd h16; lia.
Qed.
