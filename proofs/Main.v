(* The certificate step, closed: the shipped continuum certificate (ShippedCert.v, written from
   certificates/dovalin/made-by-dovalin-prove.txt by tools/cert-to-coq/cert_to_coq.py) passes the checker,
   and the checker is sound (CheckerSectors.v). The conversion is not trusted: a wrong number
   makes shipped_check fail, and the statements below mention only Statement.v. *)

From mathcomp Require Import all_ssreflect all_algebra.
From mathcomp Require Import ssrZ.
From Coq Require Import ZArith.
From Delta3 Require Import Statement Checker CheckerSound CheckerSectors ShippedCert.

Set Implicit Arguments.
Unset Strict Implicit.
Unset Printing Implicit Defensive.

Import GRing.Theory Num.Theory.

(* The least row margin of the two residuals, as dovalin prints it. *)
Definition shipped_margin : Z := 443453452274370306000000000%Z.

(* Evaluated once, by the kernel's virtual machine when the proof is checked at Qed. *)
Lemma shipped_check : check shipped shipped_margin.
Proof. vm_cast_no_check (erefl true). Qed.

Local Open Scope ring_scope.

Lemma stability_tE : stability_t = zq 221726726137185153 / zq 500000000000000000.
Proof. rewrite /stability_t /zq. reflexivity. Qed.

Lemma stability_t_ge0 : 0 <= stability_t.
Proof.
rewrite stability_tE; apply: divr_ge0; apply: Order.POrderTheory.ltW; apply: zq_gt0; reflexivity.
Qed.

(* stability_t is the margin over R^2 D = 10^27, in lowest terms. *)
Lemma stability_t_le : stability_t <= zq shipped_margin / zq (c_R shipped) ^+ 2 / zq (c_D shipped).
Proof.
rewrite stability_tE.
apply: zq_frac_le; vm_compute; reflexivity.
Qed.

Theorem certificate_stability : certificate_stability_statement.
Proof.
move=> e adm.
apply: Order.POrderTheory.le_trans (check_sound shipped_check adm).
apply: ler_wpmul2r; first by apply: sumr_ge0 => u _; apply: sqr_ge0.
exact: stability_t_le.
Qed.

Theorem certificate_step : certificate_step_statement.
Proof.
move=> e adm; apply: Order.POrderTheory.le_trans (certificate_stability adm).
by apply: mulr_ge0; [exact: stability_t_ge0 | apply: sumr_ge0 => u _; apply: sqr_ge0].
Qed.
